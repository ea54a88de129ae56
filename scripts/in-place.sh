# shellcheck shell=bash
# Sourced by the packaging scripts: finished files put into the output
# folder all together or not at all.
#
#   put_in_place TOOL FROM OUTDIR NAME...
#
# Copies each FROM/NAME into a folder of its own inside OUTDIR (on OUTDIR's
# file system, so that what follows are renames), then gives each its
# name. A file of that name already there is moved aside first; should any
# step fail (another user's file in a shared folder cannot be moved), the
# names given so far are taken back and the earlier files put back. On
# failure it says why in one line starting with TOOL and returns 1, with
# OUTDIR as it was; on success the earlier files go and it prints each
# new file's path.

# The reason at the end of a tool's own message ("...: Permission denied").
in_place_reason() { local said=${1%%$'\n'*}; echo "${said##*: }"; }

put_in_place() {
    local tool=$1 from=$2 outdir=$3
    shift 3
    local name said parts
    for name in "$@"; do
        if [ -d "$outdir/$name" ] && [ ! -L "$outdir/$name" ]; then
            echo "$tool: $outdir/$name is a folder, in the place of the file it would make" >&2
            return 1
        fi
    done
    said=$(mkdir -p -- "$outdir" 2>&1) || { echo "$tool: cannot make $outdir: $(in_place_reason "$said")" >&2; return 1; }
    # Made by mktemp, so that it holds nothing of anyone else's.
    parts=$(mktemp -d "$outdir/.lumarow-release.XXXXXX" 2>&1) \
        || { echo "$tool: cannot write into $outdir: $(in_place_reason "$parts")" >&2; return 1; }
    for name in "$@"; do
        said=$(cp -- "$from/$name" "$parts/$name" 2>&1) || {
            rm -rf -- "$parts"
            echo "$tool: cannot write $outdir/$name: $(in_place_reason "$said")" >&2
            return 1
        }
    done
    local given=() earlier=() failed=
    for name in "$@"; do
        # -T: a folder in its place (made since the check above) fails the
        # move rather than taking the file in.
        if [ -e "$outdir/$name" ] || [ -L "$outdir/$name" ]; then
            said=$(mv -fT -- "$outdir/$name" "$parts/$name.earlier" 2>&1) \
                || { failed="cannot replace $outdir/$name: $(in_place_reason "$said")"; break; }
            earlier+=("$name")
        fi
        said=$(mv -fT -- "$parts/$name" "$outdir/$name" 2>&1) \
            || { failed="cannot move $outdir/$name into place: $(in_place_reason "$said")"; given+=("$name"); break; }
        given+=("$name")
    done
    if [ -n "$failed" ]; then
        local kept=
        for name in "${given[@]}"; do
            [ ! -e "$parts/$name" ] || continue  # its move failed: still in parts
            mv -fT -- "$outdir/$name" "$parts/$name" 2>/dev/null || kept=1
        done
        for name in "${earlier[@]}"; do
            mv -fT -- "$parts/$name.earlier" "$outdir/$name" 2>/dev/null || kept=1
        done
        # Never removed while it may hold a file of the user's.
        if [ -z "$kept" ]; then rm -rf -- "$parts"; else failed+="; the earlier files are in $parts"; fi
        echo "$tool: $failed" >&2
        return 1
    fi
    rm -rf -- "$parts"
    for name in "$@"; do echo "$tool: $outdir/$name"; done
}
