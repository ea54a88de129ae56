#!/usr/bin/env python3
"""The include rules of the source tree, checked file by file.

Usage: include_rules.py SOURCE_ROOT

Every C and C++ file under the folders below is read; each #include it
makes must be allowed for the folder the file is in. A file that breaks a
rule is reported as FILE:LINE: the include, and the rule it breaks; the
exit status is 1 when any did, 0 when none did, 2 when the tree cannot be
read.

The rules follow the layers: the raster engine, then resources, then the
window API, then the boundary's implementation, each using only those
before it and the boundary header (platform/shell.h). A shell sees the
boundary header, the shell kit and its own folder, besides its system's
headers. rules/ uses the standard library alone; the game's folders use no
shell; the platform layer knows nothing of the game.
"""
import os
import re
import sys

SOURCE_SUFFIXES = ('.h', '.hpp', '.c', '.cc', '.cpp')
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# The C++ standard library's headers (C++20, with the C headers it keeps).
STANDARD = set('''
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv
chrono cinttypes climits clocale cmath codecvt compare complex concepts condition_variable
coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar
cwctype deque exception execution filesystem format forward_list fstream functional future
initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio
regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
version
'''.split())

GAME = ('rules/', 'view/', 'game/', 'app/', 'access/', 'res/')
SHELL_HEADER = 'platform/shell.h'
RASTER = 'platform/raster/'
RESOURCES = 'platform/resources/'
WINDOW = 'platform/window/'
BOUNDARY = 'platform/boundary/'
SHELL_KIT = 'platform/shell_kit/'
SHELLS = 'platform/shells/'


def starts(path, prefixes):
    return any(path == p or path.startswith(p) for p in prefixes)


def layer_rule(allowed, what):
    """A rule for a layer of the platform: quoted includes only from these
    folders; the system's headers may be named in angle brackets."""
    def check(_file, quoted, name):
        if quoted and not starts(name, allowed):
            return what
        return None
    return check


def shell_rule(file_path, quoted, name):
    own = SHELLS + file_path[len(SHELLS):].split('/')[0] + '/'
    if quoted and not starts(name, (SHELL_HEADER, SHELL_KIT, own)):
        return 'a shell includes only platform/shell.h, the shell kit and its own folder'
    return None


def rules_rule(_file, quoted, name):
    if quoted and not name.startswith('rules/'):
        return 'rules/ includes only the standard library and itself'
    if not quoted and name not in STANDARD:
        return 'rules/ includes only the standard library'
    return None


def game_rule(_file, quoted, name):
    if quoted and name.startswith(SHELLS):
        return "the game's folders include no shell"
    return None


# (folder, rule), the first folder that a file's path starts with wins.
RULES = [
    (SHELL_HEADER, layer_rule((), 'the boundary header includes only the standard library')),
    (RASTER, layer_rule((RASTER,), 'the raster engine includes only itself')),
    (RESOURCES, layer_rule((RASTER, RESOURCES), 'resources include only the raster engine and themselves')),
    (WINDOW, layer_rule((SHELL_HEADER, RASTER, RESOURCES, WINDOW),
                        'the window API includes only the boundary header, the raster engine, resources and itself')),
    (BOUNDARY, layer_rule((SHELL_HEADER, RASTER, RESOURCES, WINDOW, BOUNDARY),
                          "the boundary's implementation includes only the layer and itself, no shell")),
    (SHELL_KIT, layer_rule((SHELL_HEADER, SHELL_KIT), 'the shell kit includes only platform/shell.h and itself')),
    (SHELLS, shell_rule),
    ('rules/', rules_rule),
    (GAME, game_rule),
]


def rule_for(path):
    for folder, rule in RULES:
        if starts(path, folder if isinstance(folder, tuple) else (folder,)):
            return rule
    return None


def check_file(root, path):
    """The broken rules of one file, as report lines."""
    rule = rule_for(path)
    if rule is None:
        return []
    found = []
    with open(os.path.join(root, path), encoding='utf-8', errors='replace') as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if match is None:
                continue
            broken = rule(path, match.group(1) == '"', match.group(2))
            if broken:
                found.append(f'{path}:{number}: {line.strip()}  ({broken})')
    return found


def sources(root):
    for top in ('platform', 'rules', 'view', 'game', 'app', 'access', 'res'):
        for folder, _dirs, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, '/')


def main(argv):
    if len(argv) != 2:
        print('usage: include_rules.py SOURCE_ROOT', file=sys.stderr)
        return 2
    root = argv[1]
    if not os.path.isdir(os.path.join(root, 'platform')):
        print(f'include_rules.py: {root} holds no platform/ folder', file=sys.stderr)
        return 2
    broken = [line for path in sorted(sources(root)) for line in check_file(root, path)]
    for line in broken:
        print(line)
    if broken:
        print(f'include_rules.py: {len(broken)} include(s) break the rules', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
