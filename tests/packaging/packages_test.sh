#!/usr/bin/env bash
# Builds both Debian packages from the build folder BUILD and checks them: the files each must hold (the
# program folder with its pristine data, desktop integration, manual pages), the files none may hold
# (a user's settings from the build's program folder), the maintainer files, and that every library
# dependency dpkg-shlibdeps computes for the packaged programs is declared.
# usage: packages_test.sh BUILD
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi

# package: files it must hold
declare -A must=(
  [corvel]="./usr/bin/corvel ./usr/bin/corvel-initdb ./usr/lib/corvel/corvel ./usr/lib/corvel/corvel-xls-reader
    ./usr/lib/corvel/swdata.mdb
    ./usr/lib/corvel/mb/swcl.grd ./usr/lib/corvel/mb/swdjb.grd ./usr/lib/corvel/mb/fwmbz.grd
    ./usr/lib/corvel/backup/ ./usr/lib/corvel/收文电子版/ ./usr/lib/corvel/发文电子版/ ./usr/lib/corvel/图像文件/
    ./usr/lib/corvel/swbt.jpg ./usr/lib/corvel/gybt.jpg ./usr/lib/corvel/fonts.conf
    ./usr/lib/corvel/Corvel说明书.html ./usr/lib/corvel/说明书图片/
    ./usr/share/applications/corvel.desktop ./usr/share/icons/hicolor/scalable/apps/corvel.svg
    ./usr/share/metainfo/corvel.metainfo.xml ./usr/share/man/man1/corvel-initdb.1.gz
    ./usr/share/man/man1/corvel.1.gz ./usr/share/doc/corvel/copyright ./usr/share/doc/corvel/changelog.gz
    ./etc/corvel/corvel.conf"
  [telmiro]="./usr/bin/telmiro ./usr/lib/telmiro/telmiro ./usr/lib/telmiro/telmiro.png
    ./usr/lib/telmiro/fonts.conf ./usr/lib/telmiro/数据/分类表.zdb ./usr/lib/telmiro/数据/模板库.zdb
    ./usr/lib/telmiro/数据/模板/ ./usr/lib/telmiro/Telmiro说明书.html
    ./usr/share/applications/telmiro.desktop ./usr/share/icons/hicolor/128x128/apps/telmiro.png
    ./usr/share/mime/packages/telmiro.xml ./usr/share/metainfo/telmiro.metainfo.xml
    ./usr/share/man/man1/telmiro.1.gz ./usr/share/doc/telmiro/copyright ./usr/share/doc/telmiro/changelog.gz
    ./etc/telmiro/telmiro.conf"
)
# What a user's use of the build's program folder leaves there, which no package may carry.
never='(peizi\.ini|NetPeizi\.ini|SETUP\.INI|PRINTER\.INI|查询记录|/backup/.|/收文电子版/.|/发文电子版/.|/图像文件/.)'

for package in corvel telmiro; do
  debs=("$out"/${package}_*.deb)
  deb=${debs[0]}
  [ -f "$deb" ] || { fail "no package $package"; continue; }
  dpkg-deb -c "$deb" | awk '{print $6}' >"$out/$package.files"
  for path in ${must[$package]}; do
    grep -qxF "$path" "$out/$package.files" || fail "$package lacks $path"
  done
  grep -E "$never" "$out/$package.files" && fail "$package carries a user's files"
  grep -E '^\./(home|root|work|tmp)/' "$out/$package.files" && fail "$package carries build paths"

  dpkg-deb -e "$deb" "$out/$package.control"
  grep -qxF "/etc/$package/$package.conf" "$out/$package.control/conffiles" || fail "$package: conffiles"
  [ -x "$out/$package.control/postrm" ] && grep -q '.local/share' "$out/$package.control/postrm" ||
    fail "$package: postrm does not say where the users' data stay"
  depends=$(dpkg-deb -f "$deb" Depends)
  for runtime in fonts-wqy-microhei fonts-hanazono qt6-translations-l10n qt6-qpa-plugins libqt6svg6; do
    [[ ", $depends," == *", $runtime"[,\ ]* ]] || fail "$package does not depend on $runtime"
  done

  # Every computed library dependency of the packaged programs is declared.
  mkdir -p "$out/$package.root/debian"
  dpkg-deb -x "$deb" "$out/$package.root"
  touch "$out/$package.root/debian/control"
  programs=$(find "$out/$package.root/usr" -type f -perm -u+x)
  computed=$(cd "$out/$package.root" && dpkg-shlibdeps -O $programs 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
  [ -n "$computed" ] || fail "$package: dpkg-shlibdeps computed nothing"
  IFS=',' read -ra wanted <<<"$computed"
  for dependency in "${wanted[@]}"; do
    dependency=$(echo "$dependency" | xargs)
    [[ ", $depends," == *", $dependency,"* ]] || fail "$package does not declare $dependency"
  done
  if readelf -S "$out/$package.root/usr/lib/$package/$package" | grep -qF .symtab; then
    fail "$package: the program is not stripped"
  fi
done

cmp -s "$out/corvel.root/usr/lib/corvel/swdata.mdb" "$build/corvel/db/shipped/swdata.mdb" ||
  fail "corvel carries another database than the pristine one the build made"

[ "$failures" -eq 0 ] && echo "packages: all checks passed"
exit $((failures > 0))
