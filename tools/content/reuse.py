"""Expands `extends`, `params`, `with` and `each`, for assets of every kind and for the nodes of templates."""

from collections import defaultdict
from dataclasses import dataclass

from sources import ContentError, Map, unknown
from variables import Scope

REMOVE = "remove"
DIRECTIVES = {"extends", "with", "params", "each", "abstract", "before"}


@dataclass(eq=False)
class Definition:
    bundle: object
    kind: str
    name: str
    source: Map
    scope: Scope


def is_child(key):
    return isinstance(key, str) and key.startswith("/")


def repetitions(source, scope):
    """One scope for each item of `each`, or the scope itself where there is none."""
    if "each" not in source:
        return [scope]
    items = scope.fill(source["each"], source.at("each"))
    if isinstance(items, int):
        items = range(1, items + 1)
    elif not isinstance(items, list):
        raise ContentError(source.at("each"), '"each" takes a count or a list')
    return [scope.extended({"index": index, **(item if isinstance(item, dict) else {"each": item})})
            for index, item in enumerate(items)]


def _merged(base, override):
    """Mappings merge key by key; anything else is replaced."""
    if not (isinstance(base, dict) and isinstance(override, dict)):
        return override
    result = base.copy()
    for key, value in override.items():
        _merge_key(result, key, value, override.at(key))
    return result


def _merge_key(target, key, value, place):
    if value != REMOVE:
        target.put(key, _merged(target.get(key), value), place)
    elif key in target:
        del target[key]
    else:
        raise unknown(place, "thing to remove", key, target)


def _descendant_path(node, name, place):
    """The keys that lead to the nearest node of that name."""
    queue = [([], node)]
    for path, current in queue:
        if "/" + name in current:
            return [*path, "/" + name]
        queue.extend(([*path, key], child) for key, child in current.items() if is_child(key))
    raise unknown(place, "node", name, [path[-1][1:] for path, _ in queue[1:]])


def _moved_before(node, key, sibling, place):
    if sibling not in node:
        raise unknown(place, "node", sibling[1:], [each[1:] for each in node if is_child(each)])
    keys = [each for each in node if each != key]
    keys.insert(keys.index(sibling), key)
    for each in keys:
        node[each] = node.pop(each)


class Definitions:
    """Every YAML asset of the project. Expanded values are shared between their users, so nobody may change them."""

    def __init__(self, palette):
        self.all = []
        self._scope = Scope(palette)
        self._by_name = defaultdict(list)
        self._plain = {}
        self._expanding = []

    def define(self, bundle, kind, name, source, place):
        if not isinstance(source, dict):
            raise ContentError(place, f'the {kind} "{name}" must be a mapping')
        for scope in repetitions(source, self._scope):
            definition = Definition(bundle, kind, str(scope.fill(name, place)), source, scope)
            self.all.append(definition)
            self._by_name[kind, definition.name].append(definition)

    def expand(self, definition, arguments=None):
        if not arguments and definition in self._plain:
            return self._plain[definition]
        if definition in self._expanding:
            raise ContentError(definition.source, f'"{definition.name}" extends itself')
        self._expanding.append(definition)
        try:
            result = self._apply(None, definition.source, self._bind(definition, arguments or Map()), definition)
        finally:
            self._expanding.pop()
        if not arguments:
            self._plain[definition] = result
        return result

    @staticmethod
    def _bind(definition, arguments):
        defaults = definition.source.get("params", Map())
        for name in arguments:
            if name not in defaults:
                raise unknown(arguments.at(name), f'parameter of "{definition.name}":', name, defaults)
        scope = definition.scope
        for name, default in defaults.items():
            value = arguments[name] if name in arguments else scope.fill(default, defaults.at(name))
            scope = scope.extended({name: value})
        return scope

    def _find(self, user, name, place):
        """An asset of the user's own bundle wins; elsewhere the name must be unique."""
        found = [each for each in self._by_name.get((user.kind, name), ()) if each is not user]
        found = [each for each in found if each.bundle is user.bundle] or found
        if not found:
            raise unknown(place, user.kind, name, [other for kind, other in self._by_name if kind == user.kind])
        if len(found) > 1:
            places = " and ".join(each.source.place for each in found)
            raise ContentError(place, f'"{name}" is defined at {places}')
        return found[0]

    def _apply(self, base, source, scope, user):
        """`source` laid over what it extends, or else over `base`."""
        if "extends" in source:
            place = source.at("extends")
            parent = self._find(user, scope.fill(source["extends"], place), place)
            base = self.expand(parent, scope.fill(source.get("with"), place))
        elif "with" in source:
            raise ContentError(source.at("with"), '"with" needs an "extends" beside it')
        result = base.copy() if base else Map()
        result.place = source.place

        for key, value in source.items():
            place = source.at(key)
            if key in DIRECTIVES:
                continue
            if user.kind == "template" and is_child(key):
                for each in repetitions(value, scope) if isinstance(value, dict) else [scope]:
                    self._apply_at(result, self._path(result, each.fill(key, place), place), value, each, user, place)
            else:
                _merge_key(result, scope.fill(key, place), scope.fill(value, place), place)
        return result

    @staticmethod
    def _path(node, key, place):
        first, *rest = key.lstrip("/").split("/")
        start = _descendant_path(node, first, place) if key.startswith("//") else ["/" + first]
        return start + ["/" + name for name in rest]

    def _apply_at(self, node, path, source, scope, user, place):
        key, *rest = path
        if (rest or source == REMOVE) and key not in node:
            raise unknown(place, "node", key[1:], [each[1:] for each in node if is_child(each)])
        if rest:
            node[key] = node[key].copy()
            self._apply_at(node[key], rest, source, scope, user, place)
        elif source == REMOVE:
            del node[key]
        elif source is None or isinstance(source, dict):
            source = source or Map()
            node.put(key, self._apply(node.get(key), source, scope, user), place)
            if "before" in source:
                _moved_before(node, key, "/" + source["before"], place)
        else:
            raise ContentError(place, f'a node is a mapping, or the word "{REMOVE}"')
