#!/usr/bin/env python3
"""The include rules' checker, on small trees made for the purpose: each
wrong include is reported with its file, line and rule, and a tree that
keeps the rules passes."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'include_rules.py')

# (file, include line, whether it breaks a rule)
CASES = [
    ('platform/raster/surface.cpp', '#include "platform/window/wnd.h"', True),
    ('platform/raster/surface.cpp', '#include "platform/resources/resources.h"', True),
    ('platform/raster/surface.cpp', '#include "platform/raster/types.h"', False),
    ('platform/resources/resources.cpp', '#include "platform/raster/surface.h"', False),
    ('platform/resources/resources.cpp', '#include "platform/window/gdi.h"', True),
    ('platform/window/wnd.cpp', '#include "platform/boundary/access.h"', True),
    ('platform/window/wnd.cpp', '#include "platform/shell.h"', False),
    ('platform/window/wnd.cpp', '#include "platform/shells/fltk/fltk_shell.h"', True),
    ('platform/boundary/access.cpp', '#include "platform/window/wnd.h"', False),
    ('platform/boundary/access.cpp', '#include "app/game_app.h"', True),
    ('platform/shell.h', '#include "platform/raster/types.h"', True),
    ('platform/shell_kit/window_scale.cpp', '#include "platform/window/wnd.h"', True),
    ('platform/shells/fltk/fltk_shell.cpp', '#include "platform/shell.h"', False),
    ('platform/shells/fltk/fltk_shell.cpp', '#include "platform/shell_kit/window_scale.h"', False),
    ('platform/shells/fltk/fltk_shell.cpp', '#include "platform/shells/fltk/atk/atk_module.h"', False),
    ('platform/shells/fltk/fltk_shell.cpp', '#include <FL/Fl.H>', False),
    ('platform/shells/fltk/fltk_shell.cpp', '#include "platform/window/wnd.h"', True),
    ('platform/shells/fltk/fltk_shell.cpp', '#include "platform/raster/surface.h"', True),
    ('platform/shells/fltk/fltk_shell.cpp', '#include "platform/shells/win32/win32_shell.h"', True),
    ('platform/shells/web/web_shell.cpp', '  #  include "view/layout.h"', True),
    ('rules/lines.cpp', '#include <vector>', False),
    ('rules/lines.cpp', '#include "rules/rules.h"', False),
    ('rules/lines.cpp', '#include <windows.h>', True),
    ('rules/lines.cpp', '#include "platform/raster/types.h"', True),
    ('view/drawing.cpp', '#include "platform/window/gdi.h"', False),
    ('view/drawing.cpp', '#include "platform/shells/web/web_shell.h"', True),
    ('app/game_app.cpp', '#include "platform/shells/headless/headless_shell.h"', True),
]


def make_tree(root, files):
    """Writes each (path, text) under root; platform/ is always there."""
    os.makedirs(os.path.join(root, 'platform'), exist_ok=True)
    for path, text in files:
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, 'w', encoding='utf-8') as out:
            out.write(text)


def check(root):
    return subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)


class IncludeRules(unittest.TestCase):
    def test_each_case_is_judged_by_its_folder(self):
        for path, line, broken in CASES:
            with self.subTest(path=path, line=line), tempfile.TemporaryDirectory() as root:
                make_tree(root, [(path, f'// {path}\n{line}\n')])
                run = check(root)
                if broken:
                    self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
                    self.assertIn(f'{path}:2: {line.strip()}', run.stdout)
                else:
                    self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                    self.assertEqual(run.stdout, '')

    def test_every_wrong_include_of_a_tree_is_listed(self):
        with tempfile.TemporaryDirectory() as root:
            make_tree(root, [
                ('platform/raster/a.cpp', '#include <vector>\n#include "platform/window/wnd.h"\n'),
                ('platform/shells/web/b.cpp', '#include "platform/shell.h"\n#include "platform/boundary/access.h"\n'),
                ('game/c.cpp', '#include "rules/rules.h"\n'),
            ])
            run = check(root)
            self.assertEqual(run.returncode, 1)
            self.assertEqual(run.stdout.splitlines(), [
                'platform/raster/a.cpp:2: #include "platform/window/wnd.h"  (the raster engine includes only itself)',
                'platform/shells/web/b.cpp:2: #include "platform/boundary/access.h"  '
                '(a shell includes only platform/shell.h, the shell kit and its own folder)',
            ])

    def test_a_folder_that_is_no_source_tree_is_one_line_and_status_2(self):
        with tempfile.TemporaryDirectory() as root:
            run = check(os.path.join(root, 'nothing'))
            self.assertEqual(run.returncode, 2)
            self.assertEqual(len(run.stderr.splitlines()), 1, run.stderr)


if __name__ == '__main__':
    unittest.main()
