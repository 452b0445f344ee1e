#!/usr/bin/env bash
# Fails when code outside src/platform/ includes a library that only the platform layer may use,
# or when src/platform/ includes a game header.
set -u
root=${1:-$(dirname "$0")/..}
cd "$root" || exit 2
pattern='#[[:space:]]*include[[:space:]]*[<"](SDL2?/|SDL[_.]|GL/|epoxy/|ft2build|freetype/|fontconfig/|curl/|openssl/|png\.h|pngconf|jpeglib|jerror|iconv\.h|cairo|pango/|glib|X11/)'
bad=$(grep -rEn "$pattern" src tools bench tests --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' 2>/dev/null \
  | grep -v '^src/platform/' | grep -v '^tests/platform/')
status=0
if [ -n "$bad" ]; then
  echo "system library included outside src/platform/:"
  echo "$bad"
  status=1
fi
game='#[[:space:]]*include[[:space:]]*"(rules|packs|core|render|ui|models|effects|world|characters|scenes|field|fieldinput|fieldtools|trade|progression|mercenaries|social|casino|launcher)/'
bad2=$(grep -rEn "$game" src/platform 2>/dev/null)
if [ -n "$bad2" ]; then
  echo "src/platform/ includes a game header:"
  echo "$bad2"
  status=1
fi
[ $status -eq 0 ] && echo "layering ok"
exit $status
