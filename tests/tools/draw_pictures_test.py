#!/usr/bin/env python3
"""The picture generator as a program: it draws exactly the pictures that
res/ holds, and a run that cannot write one of its files writes none of
them, says so in one line and leaves the earlier files as they were; so
does a run without its fonts."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
GENERATOR = os.path.join(SOURCE, 'tools', 'draw_pictures.py')
RES = os.path.join(SOURCE, 'res')


def run(outdir):
    return subprocess.run(['/usr/bin/python3', GENERATOR, outdir], capture_output=True, text=True)


def run_altered(setup, outdir, env=None):
    """The generator as it runs, after `setup` (Python, run first with the
    generator's modules on the path) has changed something beneath it."""
    script = (f'import runpy, sys\nsys.path.insert(0, {os.path.dirname(GENERATOR)!r})\n{setup}\n'
              f'sys.argv = [{GENERATOR!r}, {outdir!r}]\nrunpy.run_path(sys.argv[0], run_name="__main__")\n')
    return subprocess.run(['/usr/bin/python3', '-c', script], capture_output=True, text=True, env=env)


def tree(folder):
    """Every file and folder under `folder`, with each file's bytes."""
    found = {}
    for root, dirs, files in os.walk(folder):
        for d in dirs:
            found[os.path.relpath(os.path.join(root, d), folder) + '/'] = None
        for f in files:
            with open(os.path.join(root, f), 'rb') as data:
                found[os.path.relpath(os.path.join(root, f), folder)] = data.read()
    return found


class Generator(unittest.TestCase):
    def test_draws_the_committed_pictures(self):
        with tempfile.TemporaryDirectory() as out:
            result = run(out)
            self.assertEqual((result.returncode, result.stderr), (0, ''))
            drawn = {k: v for k, v in tree(out).items() if v is not None}
            self.assertGreater(len(drawn), 13)
            for name, data in sorted(drawn.items()):
                with open(os.path.join(RES, name), 'rb') as committed:
                    self.assertTrue(committed.read() == data, f'{name} differs from res/{name}')

    def test_a_file_it_cannot_write_leaves_every_file_as_it_was(self):
        # (what stands in the way, what the one line names)
        cases = [
            ('winner.bmp', 'winner.bmp: it is a directory'),
            ('icons/lumarow-64.png', 'lumarow-64.png: it is a directory'),
            ('icons', 'cannot make the directory'),
        ]
        for in_the_way, says in cases:
            with self.subTest(in_the_way), tempfile.TemporaryDirectory() as out:
                # Earlier files in every place, and the one in the way.
                for name in ('background.bmp', 'board3x3.bmp', 'picture_texts.h'):
                    with open(os.path.join(out, name), 'w') as f:
                        f.write('earlier\n')
                if in_the_way == 'icons':
                    with open(os.path.join(out, 'icons'), 'w') as f:
                        f.write('a file, not a folder\n')
                else:
                    os.makedirs(os.path.join(out, in_the_way))
                before = tree(out)
                result = run(out)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertIn(says, result.stderr)
                self.assertIn('nothing written', result.stderr)
                self.assertEqual(tree(out), before)

    def test_a_name_it_cannot_take_leaves_every_file_as_it_was(self):
        # The last bitmap's name cannot be taken (in a shared folder, the
        # file of another user), once the files before it have theirs.
        setup = ('import os\nreal = os.replace\n'
                 'def replace(src, dst):\n'
                 '    if dst.endswith("winnererase.bmp") and "/.winnererase.bmp." in src and ".old." not in src:\n'
                 '        raise PermissionError(1, "Operation not permitted")\n'
                 '    real(src, dst)\n'
                 'os.replace = replace')
        with tempfile.TemporaryDirectory() as out:
            for name in ('background.bmp', 'board3x3.bmp', 'winnererase.bmp'):
                with open(os.path.join(out, name), 'w') as f:
                    f.write('earlier\n')
            before = tree(out)
            result = run_altered(setup, out)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
            self.assertIn('cannot replace', result.stderr)
            self.assertIn('winnererase.bmp: Operation not permitted; nothing written', result.stderr)
            self.assertEqual(tree(out), before)

    def test_a_folder_name_with_a_newline_is_named_on_one_line(self):
        with tempfile.TemporaryDirectory() as out:
            result = run(os.path.join(out, 'no\nsuch'))
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stderr, f'draw_pictures.py: no such directory: {out}/no\\nsuch\n')

    def test_a_missing_font_is_one_line_and_writes_nothing(self):
        # The generator as it runs, but looking for its fonts in an empty
        # folder; Pillow's own search by name (the XDG folders) finds none
        # either.
        with tempfile.TemporaryDirectory() as out, tempfile.TemporaryDirectory() as empty:
            env = dict(os.environ, XDG_DATA_HOME=empty, XDG_DATA_DIRS=empty)
            result = run_altered(f'from pictures import lettering\nlettering.FONT_DIR = {empty + "/"!r}', out, env)
            self.assertEqual(result.returncode, 1)
            self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
            self.assertIn('cannot open the font', result.stderr)
            self.assertIn('nothing written', result.stderr)
            self.assertEqual(tree(out), {})


if __name__ == '__main__':
    unittest.main()
