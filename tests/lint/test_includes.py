"""The include rule of scripts/lint (scripts/lib/check_includes.py), on a small tree and on the project's own."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).parents[2]
CHECK = ROOT / "scripts" / "lib" / "check_includes.py"

# A header of each library that only the platform layer wraps.
PLATFORM_ONLY = [
    "SDL.h", "SDL_mixer.h", "SDL2/SDL_syswm.h",
    "GL/gl.h", "GL/glx.h", "GLES2/gl2.h", "GLES3/gl3.h", "EGL/egl.h", "KHR/khrplatform.h",
    "X11/Xlib.h", "X11/XKBlib.h", "X11/keysym.h", "X11/extensions/Xfixes.h",
    "pulse/pulseaudio.h", "pulse/introspect.h", "alsa/asoundlib.h",
    "curl/curl.h", "openssl/evp.h", "ft2build.h", "freetype/freetype.h", "stb/stb_image.h",
    "zip.h", "zipconf.h", "zlib.h", "zconf.h",
]
# Headers that any layer may include, some of them named much like those above.
ANYWHERE = ["vector", "fmt/format.h", "glm/glm.hpp", "nlohmann/json.hpp", "platform/render/gl/GlPainter.h"]
# Every kind of C++ source and header that the rule reads.
KINDS = [".h", ".hh", ".hpp", ".inl", ".cc", ".cpp"]


def lint(root):
    return subprocess.run([sys.executable, CHECK], cwd=root, capture_output=True, text=True)


class IncludeRuleTest(unittest.TestCase):
    def test_only_the_platform_layer_includes_the_libraries_that_it_wraps(self):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        probe = "".join(f"#include <{header}>\n" for header in PLATFORM_ONLY + ANYWHERE)
        for folder in ("game/data", "services/audio", "platform/audio"):
            (root / "src" / folder).mkdir(parents=True)
            (root / "src" / folder / "Probe.cpp").write_text(probe)
        result = lint(root)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.splitlines(),
                         [f"src/{folder}/Probe.cpp:{line}: {header}: only the platform layer sees this library"
                          for folder in ("game/data", "services/audio")
                          for line, header in enumerate(PLATFORM_ONLY, 1)])

    def test_every_kind_of_source_and_header_is_read(self):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (root / "src/game/data").mkdir(parents=True)
        for kind in KINDS:
            (root / "src/game/data" / f"Probe{kind}").write_text("#include <SDL2/SDL.h>\n")
        result = lint(root)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(sorted(result.stdout.splitlines()),
                         sorted(f"src/game/data/Probe{kind}:1: SDL2/SDL.h: only the platform layer sees this library"
                                for kind in KINDS))

    def test_the_project_keeps_the_rules(self):
        result = lint(ROOT)
        self.assertEqual((result.returncode, result.stdout), (0, ""))


if __name__ == "__main__":
    unittest.main()
