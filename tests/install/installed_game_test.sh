#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a player's copy relies on: the game holds no
# path of the tree it was built in (it finds its data from where it is installed), and `hexfuse sim`
# finds its plot script there and draws the plots.
#   installed_game_test.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 source=$3
prefix=$(mktemp -d "${TMPDIR:-/tmp}/hexfuse-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
game=$prefix/games/hexfuse

paths=$(strings -a "$game" | grep -F -e "$source" -e "$build" | sort -u || true)
if [ -n "$paths" ]; then
  echo "the installed game holds paths of the build machine:" >&2
  echo "$paths" >&2
  exit 1
fi

"$game" sim --games 20 --out "$prefix/run" >/dev/null 2>"$prefix/sim.err" || { cat "$prefix/sim.err" >&2; exit 1; }
for name in score length biggest; do
  for ext in png svg; do
    [ -s "$prefix/run/plots/$name.$ext" ] || { echo "no $name.$ext plot:" >&2; cat "$prefix/sim.err" >&2; exit 1; }
  done
done
echo "installed into $prefix: no build path, plots drawn"
