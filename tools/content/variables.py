"""Parameters, named colours and arithmetic in YAML sources."""

import ast
import math
import operator
import re

from sources import ContentError, List, Map, unknown

_NAME = re.compile(r"\$([a-zA-Z][\w-]*)(?:/(\d+))?")
_OPERATORS = {ast.Add: operator.add, ast.Sub: operator.sub, ast.Mult: operator.mul, ast.Div: operator.truediv,
              ast.FloorDiv: operator.floordiv, ast.Mod: operator.mod, ast.USub: operator.neg}
_FUNCTIONS = {"sin": lambda degrees: math.sin(math.radians(degrees)), "abs": abs,
              "cos": lambda degrees: math.cos(math.radians(degrees))}


class Scope:
    """The names that "$name" and "$(formula)" can use: parameters first, then the palette."""

    def __init__(self, palette, parameters=None):
        self._palette = palette
        self._parameters = parameters or {}

    def extended(self, parameters):
        return Scope(self._palette, {**self._parameters, **parameters})

    def fill(self, value, place):
        """A copy of `value` with everything substituted, in keys too."""
        if isinstance(value, str):
            return self._text(value, place) if "$" in value else value
        if isinstance(value, list):
            result = List(self.fill(item, value.place) for item in value)
        elif isinstance(value, dict):
            result = Map()
            for key, item in value.items():
                at = value.at(key)
                result.put(self.fill(key, at), self.fill(item, at), at)
        else:
            return value
        result.place = value.place
        return result

    def _text(self, text, place):
        while (start := text.find("$(")) >= 0:
            end = self._closing(text, start + 1, place)
            value = self._formula(text[start + 2:end], place)
            if start == 0 and end == len(text) - 1:
                return value
            text = f"{text[:start]}{value}{text[end + 1:]}"
        match = _NAME.fullmatch(text)
        if not match:
            return text
        value = self._lookup(match[1], place)
        return f"{value[:7]}{round(int(match[2]) * 2.55):02x}" if match[2] else value

    @staticmethod
    def _closing(text, opening, place):
        depth = 0
        for index in range(opening, len(text)):
            depth += {"(": 1, ")": -1}.get(text[index], 0)
            if depth == 0:
                return index
        raise ContentError(place, f'a ")" is missing in "{text}"')

    def _lookup(self, name, place):
        for names in (self._parameters, self._palette):
            if name in names:
                return names[name]
        raise unknown(place, "parameter or colour", name, [*self._parameters, *self._palette])

    def _formula(self, formula, place):
        def evaluate(node):
            match node:
                case ast.Constant(value):
                    return value
                case ast.Name(name):
                    return self._lookup(name, place)
                case ast.BinOp(left, sign, right):
                    return _OPERATORS[type(sign)](evaluate(left), evaluate(right))
                case ast.UnaryOp(sign, operand):
                    return _OPERATORS[type(sign)](evaluate(operand))
                case ast.Call(ast.Name(name), [argument]):
                    return _FUNCTIONS[name](evaluate(argument))
            raise SyntaxError

        if formula.isidentifier():
            return self._lookup(formula, place)
        try:
            return evaluate(ast.parse(formula.strip(), mode="eval").body)
        except (SyntaxError, KeyError, TypeError, ZeroDivisionError):
            raise ContentError(place, f'cannot work out "{formula}"') from None
