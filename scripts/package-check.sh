#!/usr/bin/env bash
# The install check of the Debian packages, in a pristine Debian 12 tree where nothing of the build is
# installed: the packages install from the archive alone, corvel started by an ordinary user reaches its
# login window on that user's data folder and registers a document, telmiro opens a .grd named on its
# command line, an upgrade to a newer version keeps the registered document, purging keeps the users'
# data and says where they are, and lintian reports no errors.
#
# usage, as root on the build machine:  bash scripts/package-check.sh
#   builds the packages twice (1.0.0 and 1.0.1, scripts/package.sh), unpacks a pristine minimal Debian 12
#   tree (debootstrap, kept as a tarball under ~/.cache/fresh-machine and made once), and runs the check
#   inside it in a chroot. KEEP=1 keeps the tree.
# usage, as root inside any pristine Debian 12 system:  bash package-check.sh --inside FOLDER
#   where FOLDER holds old/*.deb and new/*.deb.
set -euo pipefail

inside() {
  local debs=$1
  export DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8
  step() { echo "== $*"; }
  fail() { echo "FAIL: $*" >&2; exit 1; }

  step "install from the archive alone"
  apt-get update -q
  apt-get install -y -q "$debs"/old/corvel_*.deb "$debs"/old/telmiro_*.deb
  # The tools of the check itself: a virtual display, a keyboard, the database shell, lintian.
  apt-get install -y -q --no-install-recommends xvfb xauth xdotool sqlcipher lintian

  step "lintian"
  lintian --tag-display-limit 0 "$debs"/old/*.deb | tee /tmp/lintian.txt
  ! grep -q '^E:' /tmp/lintian.txt || fail "lintian reports errors"

  id clerk >/dev/null 2>&1 || useradd -m -s /bin/bash clerk
  local home=/home/clerk data=/home/clerk/.local/share/Corvel
  as_clerk() { runuser -u clerk -- env HOME=$home LANG=C.UTF-8 "$@"; }
  # The office's own database password, as the README asks for every registry.
  local key=office-check-key
  registered() {
    printf "PRAGMA key = '%s';\nselect count(*) from 承办文件 where 文件标题 = 'package-check';\n" "$key" |
      sqlcipher "$data/swdata.mdb" 2>/dev/null | tail -n 1
  }

  step "corvel as an ordinary user reaches its login window on the delivered database in its data folder"
  as_clerk xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --drive-corvel-login
  [ -f "$data/swdata.mdb" ] && [ -f "$data/mb/swcl.grd" ] && [ -d "$data/backup" ] || fail "no data folder"
  [ ! -e /usr/lib/corvel/peizi.ini ] || fail "corvel wrote into its program folder"

  step "the office's own registry in the data folder; corvel registers a document in it"
  rm "$data/swdata.mdb"
  printf '%s\n%s\n' 123456 "$key" |
    as_clerk corvel-initdb "$data/swdata.mdb" --admin 系统管理员 --unit 检查单位 --database-password -
  as_clerk mkdir -p $home/.config/Corvel
  printf '[database]\npassword=%s\n' "$key" | as_clerk tee $home/.config/Corvel/corvel.conf >/dev/null
  as_clerk xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --drive-corvel
  [ "$(registered)" = 1 ] || fail "the document was not registered in $data/swdata.mdb"

  step "telmiro opens a .grd named on its command line"
  cp /usr/lib/corvel/mb/swcl.grd $home/表样.grd && chown clerk: $home/表样.grd
  as_clerk xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --drive-telmiro $home/表样.grd
  [ -d $home/.local/share/Telmiro/数据 ] || fail "telmiro made no data folder"

  step "upgrade keeps the registered document"
  echo "edited by the office" >>"$data/mb/swdjb.grd"
  apt-get install -y -q "$debs"/new/corvel_*.deb "$debs"/new/telmiro_*.deb
  [ "$(dpkg-query -W -f '${Version}' corvel)" = "$(dpkg-deb -f "$debs"/new/corvel_*.deb Version)" ] ||
    fail "corvel was not upgraded"
  [ "$(registered)" = 1 ] || fail "the upgrade lost the registered document"
  tail -n 1 "$data/mb/swdjb.grd" | grep -q "edited by the office" || fail "the upgrade replaced an edited template"
  as_clerk xvfb-run -a -s "-screen 0 1280x800x24" bash "$0" --drive-corvel-login
  [ "$(registered)" = 1 ] || fail "the document is gone after the first start of the new version"

  step "purge keeps the users' data and says where they are"
  apt-get purge -y -q corvel telmiro 2>&1 | tee /tmp/purge.txt
  grep -q '.local/share/Corvel' /tmp/purge.txt || fail "purge does not say where corvel's data stay"
  [ "$(registered)" = 1 ] || fail "purge touched the users' data"
  echo "package check: all passed"
}

# Waits for a window whose title matches, prints its id.
window() {
  local id
  for _ in $(seq 60); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 1
  done
  echo "no window '$1'" >&2
  return 1
}

# Types text into the focused control of window id.
typein() { xdotool windowfocus --sync "$1" type --delay 50 "$2"; }

# Logs in as the delivered administrator. A first start without a network setting first notes that it
# uses the local database.
login() {
  local id note
  for _ in $(seq 60); do
    note=$(xdotool search --onlyvisible --name '^信息：$' 2>/dev/null | head -n 1 || true)
    [ -n "$note" ] && xdotool windowfocus --sync "$note" key Return
    id=$(xdotool search --onlyvisible --name '^Corvel$' 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && break
    sleep 1
  done
  [ -n "$id" ] || { echo "no login window" >&2; return 1; }
  typein "$id" 123456
  xdotool key Return
  window '^Corvel2020普及版' >/dev/null
}

drive_corvel() {
  corvel &
  local pid=$!
  login
  local main
  main=$(window '^Corvel2020普及版')
  # 登记文件 (Alt+D), then the sender, document number and (past the departments) title, then a click
  # on 保存 (the same button; in a text box Alt+D is typed) and its note. The texts are ASCII: xdotool
  # types Chinese through remapped keys and loses characters now and then.
  xdotool windowfocus --sync "$main" key alt+d
  sleep 1
  typein "$main" "Check office"
  xdotool key Tab
  typein "$main" "C-1"
  xdotool key Tab Tab
  typein "$main" "package-check"
  xdotool mousemove --window "$main" 1060 161 click 1
  xdotool windowfocus --sync "$(window '^信息：$')" key Return
  sleep 1
  kill "$pid"
  wait "$pid" || true
}

drive_corvel_login() {
  corvel &
  local pid=$!
  login
  kill "$pid"
  wait "$pid" || true
}

drive_telmiro() {
  telmiro "$1" &
  local pid=$!
  window "\\[$1\\]" >/dev/null
  kill "$pid"
  wait "$pid" || true
}

host() {
  cd "$(dirname "$0")/.."
  local out=build/package-check
  rm -rf "$out" && mkdir -p "$out/old" "$out/new"
  bash scripts/package.sh 1.0.1 && cp build/packages/*_1.0.1_*.deb "$out/new/"
  bash scripts/package.sh 1.0.0 && cp build/packages/*_1.0.0_*.deb "$out/old/"
  cp scripts/package-check.sh "$out/"

  local cache=${XDG_CACHE_HOME:-$HOME/.cache}/fresh-machine
  local pristine=$cache/bookworm-minbase.tar
  mkdir -p "$cache"
  if [ ! -f "$pristine" ]; then
    command -v debootstrap >/dev/null || apt-get install -y -q debootstrap
    local mirror tmp
    mirror=$(awk '/^URIs:/{print $2; exit}' /etc/apt/sources.list.d/debian.sources)
    tmp=$(mktemp -d "$cache/boot.XXXX")
    debootstrap --variant=minbase bookworm "$tmp" "$mirror" >"$cache/debootstrap.log" 2>&1
    cp /etc/apt/sources.list.d/debian.sources "$tmp/etc/apt/sources.list.d/"
    tar -C "$tmp" -cf "$pristine" . && rm -rf "$tmp"
  fi
  local root
  root=$(mktemp -d "$cache/check.XXXX")
  tar -C "$root" -xf "$pristine"
  cp -r "$out" "$root/check"
  cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
  mount -t proc proc "$root/proc"
  mount --bind /dev "$root/dev"
  set +e
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 bash /check/package-check.sh --inside /check 2>&1 | tee "$out/check.log"
  local rc=${PIPESTATUS[0]}
  umount "$root/dev" "$root/proc"
  [ "${KEEP:-0}" = 1 ] || rm -rf "$root"
  echo "exit $rc (log $out/check.log)"
  return "$rc"
}

case "${1:-}" in
  --inside) inside "$2" ;;
  --drive-corvel) drive_corvel ;;
  --drive-corvel-login) drive_corvel_login ;;
  --drive-telmiro) drive_telmiro "$2" ;;
  *) host ;;
esac
