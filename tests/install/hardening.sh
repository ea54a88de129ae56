# The protections a distribution's build gives a program, checked on the
# installed files with hardening-check (Debian's devscripts). Sourced by
# deb_test.sh, after tests/support/xsession.sh (fail, note); builds what it
# compares with in $WORK/cf-baseline.
#
# Where hardening-check cannot tell, what it looks for is checked instead:
# - stack clash: it knows only the probe loop that a frame of run-time
#   size gets. A frame of fixed size over a page gets unrolled probes
#   (sub rsp,0x1000 then or [rsp],0x0), a smaller one needs none: every
#   frame of a page or more must start with a probe.
# - control flow: the linker marks a file IBT/SHSTK only when every part of
#   it is marked, and the C library's start files (Scrt1.o) of Debian 12
#   are not. Then the code's own endbr64 instructions must be there, which
#   -fcf-protection puts at every indirect branch target. The compiler's
#   start files (crtbeginS.o) bring some of their own into every file, so
#   a file must have more than a program or library of one function built
#   with -fcf-protection=none, and every function it exports, each an
#   indirect branch target, must start with one.
# - fortified calls in the module: the only C library calls in it that
#   fortify knows are the memcpy, memmove and memset of libstdc++'s
#   containers, on memory whose size is known at run time only, which
#   nothing can check. Any other unprotected call fails.

# Every frame of a page or more in ELF file $1 starts with a stack probe;
# prints the first that does not.
unprobed_large_frame() {
    objdump -d -M intel --no-show-raw-insn "$1" | awk '
        function hex(s,  n, i) {
            for (i = 3; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
            return n
        }
        probe_due { if ($0 !~ /or +QWORD PTR \[rsp\],0x0/) { print due; exit } probe_due = 0 }
        match($0, /sub +rsp,0x[0-9a-f]+$/) {
            if (hex(substr($0, RSTART + index(substr($0, RSTART), ","))) >= 4096) { probe_due = 1; due = $0 }
        }'
}

# Whether the C library start files that the compiler links are marked for
# control-flow protection.
start_files_marked() {
    [ "$(readelf -n "$(${CXX:-c++} -print-file-name=Scrt1.o)" | grep -c 'x86 feature: IBT, SHSTK')" != 0 ]
}

# Builds, once, a program (cf-baseline/program) and a shared library
# (cf-baseline/module) of one function each without -fcf-protection: their
# endbr64 and exported functions are those of the start files alone.
build_cf_baseline() {
    local dir=${WORK:?}/cf-baseline cxx=${CXX:-c++}
    [ -e "$dir/module" ] && return
    mkdir -p "$dir"
    echo 'int main() { return 0; }' >"$dir/program.cpp"
    echo 'extern "C" int cf_baseline(int x) { return x + 1; }' >"$dir/module.cpp"
    $cxx -O2 -fcf-protection=none -fPIE -pie "$dir/program.cpp" -o "$dir/program" 2>"$dir/build.log" &&
        $cxx -O2 -fcf-protection=none -fPIC -shared "$dir/module.cpp" -o "$dir/module" 2>>"$dir/build.log" ||
        fail "cannot build the files without -fcf-protection to compare with: $(head -1 "$dir/build.log")"
}

# The functions that ELF file $1 exports, as address and name, less those
# of the start files (as the file $2, built like it without the flag, has).
exported_functions() {
    awk 'FILENAME == ARGV[1] { if ($3 != "cf_baseline") start[$3] = 1; next }
         $2 ~ /^[TW]$/ && !($3 in start) { print $1, $3 }' \
        <(nm -D --defined-only "$2") <(nm -D --defined-only "$1")
}

# Prints the exported functions of ELF file $1 (baseline $2) whose first
# instruction is not endbr64.
exports_without_endbr() {
    local address name first
    while read -r address name; do
        first=$(objdump -d --no-show-raw-insn --start-address="0x$address" \
                    --stop-address="$(printf '0x%x' $((0x$address + 4)))" "$1" |
                    awk '/^ *[0-9a-f]+:/ && !n++ { print $2 }')
        [ "$first" = endbr64 ] || echo "$name"
    done < <(exported_functions "$1" "$2")
}

# check_hardening FILE program|module
check_hardening() {
    local file=$1 kind=$2 report name value extra=()
    command -v hardening-check >/dev/null || fail "hardening-check is not installed (make deps)"
    report=$(hardening-check --verbose "$file" 2>&1) || true
    local unprotected
    unprotected=$(sed -n 's/^\tunprotected: //p' <<<"$report" | sort | xargs)
    while IFS=: read -r name value; do
        value=${value# }
        case $name in
            " Position Independent Executable")
                [ "$value" = yes ] || { [ "$kind" = module ] && [ "$value" = "no, regular shared library (ignored)" ]; } ||
                    fail "$file: not position-independent: $value" ;;
            " Stack protected" | " Read-only relocations" | " Immediate binding")
                [ "$value" = yes ] || fail "$file: ${name# }: $value" ;;
            " Fortify Source functions")
                if [[ "$value" != yes* ]]; then
                    [ "$kind" = module ] && [ -n "$unprotected" ] &&
                        [ -z "$(tr ' ' '\n' <<<"$unprotected" | grep -vxE 'memcpy|memmove|memset')" ] ||
                        fail "$file: fortify: $value (unprotected: $unprotected)"
                    extra+=("only libstdc++'s $unprotected, of run-time sizes, to fortify")
                fi ;;
            " Stack clash protection")
                if [ "$value" != yes ]; then
                    local frame
                    frame=$(unprobed_large_frame "$file")
                    [ -z "$frame" ] || fail "$file: a frame of a page or more without a stack probe: $frame"
                    extra+=("every frame of a page or more probed")
                fi ;;
            " Control flow integrity")
                if [ "$value" != yes ]; then
                    ! start_files_marked || fail "$file: no control-flow mark, though the C start files have it"
                    build_cf_baseline
                    local base=$WORK/cf-baseline/$kind count base_count missing
                    count=$(objdump -d "$file" | grep -c endbr64 || true)
                    base_count=$(objdump -d "$base" | grep -c endbr64 || true)
                    [ "$count" -gt "$base_count" ] ||
                        fail "$file: $count endbr64, no more than the start files bring ($base_count): built without -fcf-protection"
                    missing=$(exports_without_endbr "$file" "$base")
                    [ -z "$missing" ] ||
                        fail "$file: $(wc -l <<<"$missing") exported functions without endbr64, as $(head -1 <<<"$missing"): built without -fcf-protection"
                    extra+=("endbr64 at branch targets beyond the start files' and at every exported function, no IBT/SHSTK mark as Debian 12's Scrt1.o has none")
                fi ;;
        esac
    done <<<"$report"
    local how=""
    [ ${#extra[@]} = 0 ] || how=" (where it cannot tell: $(printf '%s; ' "${extra[@]}" | sed 's/; $//'))"
    note "$file: every protection that hardening-check looks for is there$how"
}
