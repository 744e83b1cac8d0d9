#!/usr/bin/env bash
# Brings translations/quadrivio_en.ts up to date with the texts of the sources (lupdate):
# new texts come in unfinished, texts no longer in the sources go. The translations
# themselves are written by hand in the .ts, which is the one source of them; the build
# only reads it.
#
#   scripts/update-translations.sh          updates the .ts in the tree
#   scripts/update-translations.sh --check  changes nothing: fails when the .ts is not up
#                                           to date with the sources or has an unfinished
#                                           entry (CI, the test translations_up_to_date)
#
# LUPDATE names the program (default: Debian's Qt 6 lupdate).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
ts=$top/translations/quadrivio_en.ts

# The programs' texts: the core, the windows, the editor, the tools a user runs. The
# platform layer's few words are marked with its own macro, as it has no Qt.
sources=(src/platform src/core src/ui src/app src/tools/quadrivio-db src/tools/quadrivio-roster)

# -I src: the includes are written from src/, and a class's context may be declared in
# a header. lupdate's note on a member function returning a std:: type says nothing
# about the texts.
run_lupdate() {
    (cd "$top" && "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h -I src \
        -source-language it -target-language en \
        -tr-function-alias QT_TRANSLATE_NOOP+=QUADRIVIO_TRANSLATE_NOOP \
        "${sources[@]}" -ts "$1") \
        2> >(grep -v 'Qualifying with unknown namespace/class ::std' >&2)
}

if [ "${1:-}" != "--check" ]; then
    run_lupdate "$ts"
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$ts" "$scratch/quadrivio_en.ts"
run_lupdate "$scratch/quadrivio_en.ts"
status=0
if ! diff -u "$ts" "$scratch/quadrivio_en.ts" >"$scratch/diff"; then
    echo "translations/quadrivio_en.ts is not up to date with the sources" \
         "(run scripts/update-translations.sh and translate what is new):"
    head -n 80 "$scratch/diff"
    status=1
fi
unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
if [ "$unfinished" -ne 0 ]; then
    echo "translations/quadrivio_en.ts has $unfinished unfinished entries:"
    grep -B 2 'type="unfinished"' "$ts" | grep '<source>' | head -n 40
    status=1
fi
exit $status
