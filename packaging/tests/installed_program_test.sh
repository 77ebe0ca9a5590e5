#!/bin/sh
# installed_program_test.sh CMAKE BUILD_DIR DWELLING_FILE
# Installs the build into a temporary prefix and runs the installed ampleton, dvscript and dvrender
# with nothing but PATH, HOME, TMPDIR and an offscreen display in their environment.
set -eu
cmake=$1
build=$2
dwelling=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
mkdir -p "$work/home" "$work/tmp" "$work/out"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
run() {
    env -i PATH=/usr/bin:/bin HOME="$work/home" TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen "$@"
}

for f in bin/ampleton bin/dvscript bin/dvrender lib/ampleton/libdv40032.so \
    lib/ampleton/libplatform_core.so lib/ampleton/libplatform_ui.so share/ampleton/AMPLETON.HLP \
    share/applications/ampleton.desktop share/mime/packages/ampleton.xml \
    share/icons/hicolor/scalable/apps/ampleton.svg share/icons/hicolor/48x48/apps/ampleton.png \
    share/icons/hicolor/256x256/apps/ampleton.png share/man/man1/ampleton.1.gz \
    share/man/man1/dvscript.1.gz share/man/man1/dvrender.1.gz; do
    [ -e "$prefix/$f" ] || fail "$f is not installed"
done

# The installed files refer to nothing of the build folder.
for f in "$prefix"/bin/* "$prefix"/lib/ampleton/*.so; do
    if readelf -d "$f" | grep -E 'RPATH|RUNPATH' | grep -q -F "$build"; then
        fail "$f keeps the build folder in its library path"
    fi
    if run ldd "$f" | grep -q 'not found'; then
        fail "$f misses a library: $(run ldd "$f" | grep 'not found')"
    fi
done

# The calculation.
out=$(cd "$work" && run "$prefix/bin/ampleton" calc "$dwelling") || fail "ampleton calc failed"
echo "$out" | grep -q '"netLoad": ' || fail "ampleton calc printed: $out"

# The report through the component, found in the installed library folder.
(cd "$work" && run "$prefix/bin/ampleton" report "$dwelling" --pdf "$work/out/report.pdf") ||
    fail "ampleton report --pdf failed"
head -c 5 "$work/out/report.pdf" | grep -q '%PDF-' || fail "the report is not a PDF"

# A script draws and saves a document; dvrender turns it into PDF and PNG.
cat >"$work/draw.txt" <<SCRIPT
DrawText "Installed", 1, 1
SaveDoc "$work/out/drawn.dvf"
SCRIPT
out=$(cd "$work" && run "$prefix/bin/dvscript" "$work/draw.txt") || fail "dvscript failed"
if echo "$out" | grep -q '^error'; then
    fail "dvscript said: $out"
fi
[ -s "$work/out/drawn.dvf" ] || fail "dvscript saved no document"
(cd "$work" && run "$prefix/bin/dvrender" "$work/out/drawn.dvf" -o "$work/out/drawn.pdf") ||
    fail "dvrender to PDF failed"
head -c 5 "$work/out/drawn.pdf" | grep -q '%PDF-' || fail "dvrender wrote no PDF"
(cd "$work" && run "$prefix/bin/dvrender" "$work/out/drawn.dvf" --page 1 --width 200 \
    -o "$work/out/drawn.png") || fail "dvrender to PNG failed"
[ -s "$work/out/drawn.png" ] || fail "dvrender wrote no PNG"

# The programs left nothing beside themselves.
[ ! -e "$prefix/bin/Ampleton.ini" ] || fail "a settings file appeared in bin"
echo "installed program: ok"
