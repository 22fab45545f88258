#!/usr/bin/env python3
"""The layer check finds what it is there to find, on small source trees made for each case."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"

# (name, {file: text}, lines the check must print; none means the tree passes)
CASES = [
    ("a higher layer may include a lower one",
     {"app/shell.cpp": '#include "presentation/page.h"\n#include "domain/models/user.h"\n',
      "presentation/page.h": '#include "domain/repository/repo.h"\n',
      "domain/repository/repo.h": '#include "data/api.h"\n',
      "data/api.h": '#include "core/config.h"\n',
      "core/config.h": '#include "domain/requests/body.h"\n',
      "domain/requests/body.h": '#include "domain/models/user.h"\n#include <QString>\n',
      "domain/models/user.h": ""},
     []),
    ("core reaching into data is refused",
     {"core/utils.cpp": '#include "data/cache.h"\n', "data/cache.h": ""},
     ["core/utils.cpp: includes data/cache.h, but core may not depend on data sources"]),
    ("records reaching into data is refused",
     {"domain/requests/register.h": '#include "data/api/body.h"\n', "data/api/body.h": ""},
     ["domain/requests/register.h: includes data/api/body.h, "
      "but records may not depend on data sources"]),
    ("a header and its source including each other's partner form a cycle",
     {"presentation/form.h": "", "presentation/form.cpp": '#include "presentation/field.h"\n',
      "presentation/field.h": "", "presentation/field.cpp": '#include "presentation/form.h"\n'},
     ["include cycle between: presentation/field, presentation/form"]),
    ("a cycle the long way round",
     {"core/a.h": '#include "core/b.h"\n', "core/b.h": '#include "core/c.h"\n',
      "core/c.h": '#include "core/a.h"\n'},
     ["include cycle between: core/a, core/b, core/c"]),
    ("an include relative to the file's own folder counts too",
     {"core/themes/scheme.cpp": '#include "hct/cam.h"\n',
      "core/themes/hct/cam.h": '#include "../../../app/shell.h"\n', "app/shell.h": ""},
     ["core/themes/hct/cam.h: includes app/shell.h, but core may not depend on app"]),
    ("the player's library stands on core, and its video item on the player on the engine",
     {"core/media/video/output.cpp": '#include "core/media/player/player.h"\n',
      "core/media/player/player.cpp": '#include "core/media/engine/engine.h"\n',
      "core/media/engine/engine.cpp": '#include "core/network/access.h"\n',
      "core/media/player/player.h": "", "core/media/engine/engine.h": "",
      "core/network/access.h": "",
      "presentation/controls.cpp": '#include "core/media/video/output.h"\n',
      "core/media/video/output.h": ""},
     []),
    ("the player's parts reaching upwards are refused",
     {"core/media/engine/engine.cpp": '#include "core/media/player/player.h"\n',
      "core/media/player/player.cpp": '#include "core/media/video/output.h"\n',
      "core/media/player/player.h": "", "core/media/video/output.h": ""},
     ["core/media/engine/engine.cpp: includes core/media/player/player.h, "
      "but the engine may not depend on the player",
      "core/media/player/player.cpp: includes core/media/video/output.h, "
      "but the player may not depend on the video item"]),
    ("the rest of core reaching into the player's library is refused",
     {"core/utils/files.cpp": '#include "core/media/engine/engine.h"\n',
      "core/media/engine/engine.h": ""},
     ["core/utils/files.cpp: includes core/media/engine/engine.h, "
      "but core may not depend on the engine"]),
    ("a file of the player's library outside its three parts is named",
     {"core/media/redirects.cpp": ""},
     ["core/media/redirects.cpp: in no layer"]),
    ("a file outside every layer is named",
     {"misc/thing.cpp": ""},
     ["misc/thing.cpp: in no layer"]),
]


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                for relative, text in files.items():
                    path = pathlib.Path(root, relative)
                    path.parent.mkdir(parents=True, exist_ok=True)
                    path.write_text(text)
                result = subprocess.run([sys.executable, str(SCRIPT), root],
                                        capture_output=True, text=True, check=False)
                printed = result.stdout.splitlines()
                self.assertEqual(result.returncode, 1 if expected else 0, result.stdout)
                self.assertEqual(len(printed), len(expected), result.stdout)
                for line, wanted in zip(printed, expected):
                    self.assertTrue(line.startswith(wanted), f"{line!r} is not {wanted!r}")


if __name__ == "__main__":
    unittest.main()
