#!/usr/bin/env bash
# The game as a user gets it: installs the build into a temporary prefix, runs the installed binary from
# another working directory (its data and font must come from the prefix, not from the source or build
# tree), then builds the Debian package with cpack and checks it holds exactly the installed files, names
# the runtime libraries in Depends and runs when unpacked.
# InstallTest.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

prefix="$work/prefix/usr"
cmake --install "$build" --prefix "$prefix" >"$work/install.log"

for file in bin/swishfall share/swishfall/game_config.json share/swishfall/levels.json \
  share/swishfall/sdk/sdk_keys.txt share/swishfall/scenes/duel.json \
  share/swishfall/fonts/wqy-microhei.ttc share/swishfall/fonts/wqy-microhei.copyright \
  share/applications/swishfall.desktop share/icons/hicolor/256x256/apps/swishfall.png \
  share/icons/hicolor/48x48/apps/swishfall.png; do
  [[ -s "$prefix/$file" ]] || fail "not installed: $file"
done
[[ -x "$prefix/bin/swishfall" ]] || fail "the installed game is not executable"
if find "$work/prefix" -name '*.env' | grep -q .; then
  fail "a key settings file was installed: $(find "$work/prefix" -name '*.env')"
fi
grep -qxF "Exec=$prefix/bin/swishfall" "$prefix/share/applications/swishfall.desktop" ||
  fail "desktop entry: Exec is not the installed game: $(grep Exec "$prefix/share/applications/swishfall.desktop")"
grep -qx 'Icon=swishfall' "$prefix/share/applications/swishfall.desktop" || fail "desktop entry: no Icon=swishfall"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/swishfall.desktop" || fail "desktop entry does not validate"
fi

# From elsewhere, with the environment pointing away: the installed data comes first, then the font.
elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
cd "$elsewhere"
export SWISHFALL_ASSETS="$work/no_such_assets"
unset SWISHFALL_FONT
out=$("$prefix/bin/swishfall" --check-assets) || fail "--check-assets of the installed game: $out"
[[ $out == "assets OK: $work/prefix/usr/share/swishfall "* ]] || fail "--check-assets read other data: $out"
out=$("$prefix/bin/swishfall" --data-dir "$work/record" --autoplay --levels 1 --seed 1 2>&1) ||
  fail "an autoplayed level of the installed game: $out"
grep -Eq '^Level 1: (won|lost) [0-9]-[0-9]' <<<"$out" || fail "no level result: $out"
out=$("$prefix/bin/swishfall" --data-dir "$work/record" --screenshot shot.png --frames 2 --verbose 2>&1) ||
  fail "a screenshot of the installed game: $out"
[[ -s shot.png ]] || fail "no screenshot"
grep -qF "Text font: $prefix/share/swishfall/fonts/wqy-microhei.ttc (installed with the game)" <<<"$out" ||
  fail "the installed game did not draw with its own font: $out"

# The package: the same files, under /usr.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" ||
  fail "cpack: $(cat "$work/cpack.log")"
deb=$(find "$work/package" -maxdepth 1 -name 'swishfall_*.deb' | head -n 1)
[[ -n $deb ]] || fail "cpack made no .deb: $(cat "$work/cpack.log")"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort >"$work/package.files"
(cd "$work/prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/installed.files"
diff -u "$work/installed.files" "$work/package.files" >"$work/files.diff" ||
  fail "the package does not hold the installed files: $(cat "$work/files.diff")"
entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/swishfall.desktop)
grep -qx 'Exec=/usr/bin/swishfall' <<<"$entry" || fail "the package's desktop entry does not start /usr/bin/swishfall"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libbullet \
  libsqlite3-0 libssl libfontconfig1 libharfbuzz0b libstdc++6; do
  grep -q "$library" <<<"$depends" || fail "Depends does not name $library: $depends"
done
dpkg-deb -x "$deb" "$work/unpacked"
out=$("$work/unpacked/usr/bin/swishfall" --check-assets) || fail "--check-assets of the unpacked package: $out"
[[ $out == "assets OK: $work/unpacked/usr/share/swishfall "* ]] || fail "the unpacked package read other data: $out"
echo "installed, packaged ($(basename "$deb")) and run from $elsewhere"
