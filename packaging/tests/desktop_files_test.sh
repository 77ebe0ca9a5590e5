#!/bin/sh
# desktop_files_test.sh SOURCE_DIR: the desktop entries validate and the manual pages format
# without a warning.
set -eu
src=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
desktop-file-validate --no-hints "$src/desktop/ampleton.desktop" ||
    fail "the desktop entry does not validate"
grep -q '^Exec=ampleton %f$' "$src/desktop/ampleton.desktop" ||
    fail "the desktop entry does not hand the file to the program"
desktop-file-validate --no-hints "$src/desktop/ampleton-document.desktop" ||
    fail "the document viewer's desktop entry does not validate"
grep -q '^Exec=dvrender %f --preview$' "$src/desktop/ampleton-document.desktop" ||
    fail "the document viewer's desktop entry does not open the file in the preview"
for page in ampleton dvscript dvrender; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$src/man/$page.1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
    LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$src/man/$page.1" 2>/dev/null | grep -Eq "^ *$page +- " ||
        fail "$page.1 has no NAME line for $page"
done
echo "desktop files: ok"
