#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Ampermetr contributors
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The README's promise, tried on a machine that has never seen the project:
#
#   fresh_machine.sh 12|13 [windows]
#
# makes a minimal Debian 12 or 13 (mmdebstrap, from the Debian archive this machine's apt is
# configured for), copies a clean clone of this repository in, and runs there, under env -i and
# a login shell's environment only:
#   1. `bash scripts/lab test` as an ordinary user with sudo rights, who installs through sudo;
#   2. `bash scripts/lab run` as root, its window shown on an Xvfb and closed by its "Закрыть";
#   3. checks that the clone is as it was cloned (`git status --porcelain`);
#   4. the Debian package those tests built: piuparts of the same release installs it on a
#      minimal system of its own, where the program is started and closed, then purges it and
#      checks that nothing is left;
#   5. the package carried to a classroom without internet, as docs/teacher.ru.md says: its
#      dependencies downloaded beside it, installed on a minimal system with no apt sources at
#      all, started, closed, removed.
# With `windows`, step 1 runs `bash scripts/lab test-windows` instead (Qt for Windows built from
# the release's own qtbase source into the user's cache, the setup program and the zip made, every
# Windows test run under Wine), then step 3; the rest is the Linux lab's. With `web`, step 1 runs
# `bash scripts/lab test-web` (Qt for WebAssembly built the same way, the lab's web folder made and
# driven in headless Chromium, and measured); `windows+web` runs both, one after the other.
# Everything runs in a mount and process namespace of its own: whatever it mounted is gone and
# whatever it started has ended when it returns, also when it fails or is interrupted. The
# packages it downloads are kept for the next run (LAB_FRESH_CACHE, by default
# /var/cache/ampermetr-fresh), and on the machine's own release its apt cache is used too.
# Needs root (it asks through sudo) and about 12 GB of disk under LAB_FRESH_WORK (by default
# /var/tmp/ampermetr-fresh); the logs stay there.
set -euo pipefail

release=${1:-}
what=${2:-lab}
case $release in
12) suite=bookworm ;;
13) suite=trixie ;;
*) what=usage ;;
esac
case $what in
lab) test_commands=(test) ;;
windows) test_commands=(test-windows) ;;
web) test_commands=(test-web) ;;
windows+web) test_commands=(test-windows test-web) ;;
*)
    echo "usage: scripts/lab test-fresh 12|13 [windows|web|windows+web]" >&2
    exit 2
    ;;
esac
here=$(cd "$(dirname "$0")" && pwd)
sources=$(cd "$here/../.." && pwd)
work=${LAB_FRESH_WORK:-/var/tmp/ampermetr-fresh}/debian-$release
[ "$what" = lab ] || work=$work-$what
cache=${LAB_FRESH_CACHE:-/var/cache/ampermetr-fresh}/debian-$release
logs=$work/logs

say() {
    printf 'fresh %s: %s\n' "$release" "$*"
}
fail() {
    say "FAILED: $*" >&2
    exit 1
}

if [ "${LAB_FRESH_INSIDE:-}" != "$release" ]; then
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || fail "making a chroot needs root: run it as root (su -)"
        exec sudo bash "$0" "$@"
    fi
    if ! command -v mmdebstrap >/dev/null; then
        say "installing mmdebstrap"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq mmdebstrap >/dev/null
    fi
    git -C "$sources" rev-parse --verify -q HEAD >/dev/null || fail "$sources is no git checkout"
    [ -z "$(git -C "$sources" status --porcelain)" ] \
        || say "note: uncommitted changes are not tried: the clone holds the last commit"
    rm -rf "$work"
    mkdir -p "$logs" "$cache"
    started=$SECONDS
    status=0
    # A namespace of its own: its mounts and processes end with it.
    LAB_FRESH_INSIDE=$release unshare --mount --pid --fork --mount-proc --propagation private \
        bash "$0" "$release" "$what" || status=$?
    if grep -qF " $work/" /proc/self/mountinfo; then
        say "mounts left behind:" >&2
        grep -F " $work/" /proc/self/mountinfo >&2
        status=1
    fi
    # The systems are large; the logs are kept.
    [ -n "${LAB_FRESH_KEEP:-}" ] || find "$work" -mindepth 1 -maxdepth 1 ! -name logs -exec rm -rf {} +
    took=$((SECONDS - started))
    if [ "$status" -eq 0 ]; then
        say "passed in $((took / 60)) min $((took % 60)) s; logs in $logs"
    else
        say "FAILED after $((took / 60)) min $((took % 60)) s; logs in $logs" >&2
    fi
    exit "$status"
fi

# From here on, inside the namespace.
step_started=$SECONDS
step() {
    say "$* (at $(((SECONDS - step_started) / 60)) min $(((SECONDS - step_started) % 60)) s)"
}
# show_log LOG: its last lines, when a step fails.
show_log() {
    echo "---- last lines of $1:" >&2
    tail -n 40 "$1" >&2
    echo "----" >&2
}

# The host's Debian archive and security archive: the first apt source that serves the host's
# own release. No archive is named here: the machine's apt configuration says where it is.
host_archive() {
    local wanted=$1 codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    {
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            awk -v s="$codename$wanted" '$1 == "deb" {
                i = 2; if ($i ~ /^\[/) while ($i !~ /\]$/) i++; if ($i ~ /^\[/ || $i ~ /\]$/) i++
                if ($(i + 1) == s) print $i }'
        cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
            awk -v s="$codename$wanted" '
                /^$/ { if (deb && uri && ok) print uri; deb = uri = ok = "" }
                /^Types:.*deb( |$)/ { deb = 1 }
                /^URIs:/ { uri = $2 }
                /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == s) ok = 1 }
                END { if (deb && uri && ok) print uri }'
    } | head -n 1
}
mirror=$(host_archive "")
security=$(host_archive -security)
if [ -z "$mirror" ]; then
    echo "fresh: no apt source of this machine serves its own Debian release; add one to" >&2
    echo "fresh: /etc/apt/sources.list or /etc/apt/sources.list.d/ and run this again" >&2
    exit 1
fi
apt_sources=("deb $mirror $suite main" "deb $mirror $suite-updates main")
security_repo=()
# Without a security source on the host the new system has none either, and says so.
if [ -n "$security" ]; then
    apt_sources+=("deb $security $suite-security main")
    security_repo=(--extra-repo="deb $security $suite-security main")
else
    echo "fresh: this machine has no security archive in its apt sources; the new system gets none" >&2
fi

# make_system ROOT [MMDEBSTRAP OPTION...]: a minimal Debian of the release in ROOT, its
# downloads shared with every system of the release through the cache.
make_system() {
    local root=$1
    shift
    mmdebstrap --variant=minbase --skip=download/empty \
        --setup-hook='mkdir -p "$1/var/cache/apt/archives"' \
        --setup-hook="mount --bind '$cache' \"\$1/var/cache/apt/archives\"" \
        --customize-hook='umount "$1/var/cache/apt/archives"' \
        "$@" "$suite" "$root" "${apt_sources[@]}"
}

# enter ROOT: the mounts a running system has, and the cache under apt's own folder.
enter() {
    local root=$1
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs tmpfs "$root/dev/shm"
    mount --bind "$cache" "$root/var/cache/apt/archives"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # apt downloads as its own user.
    chroot "$root" chown _apt:root /var/cache/apt/archives/partial 2>/dev/null || true
}

# as USER ROOT COMMAND: COMMAND in a login shell of USER on ROOT, with nothing of this
# environment but what a login sets.
as() {
    local user=$1 root=$2
    shift 2
    chroot "$root" /usr/bin/env -i /usr/sbin/runuser -l "$user" -c "$*"
}

# The machine's own apt cache holds this release's packages when it runs it.
if [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" = "$release" ]; then
    cp -n -l /var/cache/apt/archives/*.deb "$cache"/ 2>/dev/null \
        || cp -n /var/cache/apt/archives/*.deb "$cache"/ 2>/dev/null || true
fi

# A display number free here and in the chroots (their /tmp is their own, the abstract socket
# namespace is not).
free_display() {
    local n
    for n in $(seq 91 199); do
        [ -e "/tmp/.X$n-lock" ] && continue
        grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix && continue
        echo "$n"
        return
    done
    fail "no free X display"
}

# close_by_button ROOT USER DISPLAY PID X Y: waits (up to 40 min, for a build) for the lab
# window of process PID's session, clicks its client point X,Y, and waits for PID to end with 0.
close_by_button() {
    local root=$1 display=$3 pid=$4 x=$5 y=$6 window= deadline
    deadline=$((SECONDS + 2400))
    while [ -z "$window" ]; do
        kill -0 "$pid" 2>/dev/null || { wait "$pid" && ended=0 || ended=$?; fail "the program ended ($ended) before its window appeared"; }
        [ "$SECONDS" -lt "$deadline" ] || fail "no lab window after 40 minutes"
        sleep 2
        window=$(chroot "$root" env -i DISPLAY=":$display" xdotool search --onlyvisible \
            --name '^  Измерение силы тока амперметром  \(' 2>/dev/null | head -n 1) || window=
    done
    sleep 1
    chroot "$root" env -i DISPLAY=":$display" xdotool mousemove --window "$window" "$x" "$y" \
        click 1
    deadline=$((SECONDS + 30))
    while kill -0 "$pid" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the program still runs 30 s after \"Закрыть\""
        sleep 0.2
    done
    ended=0
    wait "$pid" || ended=$?
    [ "$ended" -eq 0 ] || fail "the program ended with status $ended after \"Закрыть\""
}

# ---- 1. the tests, as a user who installs through sudo
system=$work/system
step "making a minimal Debian $release ($suite) from $mirror"
make_system "$system" --include=sudo >"$logs/mmdebstrap.log" 2>&1 \
    || { show_log "$logs/mmdebstrap.log"; fail "mmdebstrap failed"; }
enter "$system"
# The certificate authorities this machine's administrator added (a school's web proxy signs with
# one) belong to its configuration, as its apt sources do: npm fetches Playwright over HTTPS.
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
    mkdir -p "$system/usr/local/share/ca-certificates"
    cp /usr/local/share/ca-certificates/*.crt "$system/usr/local/share/ca-certificates/"
    as root "$system" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ca-certificates" \
        >"$logs/ca-certificates.log" 2>&1 || { show_log "$logs/ca-certificates.log"; fail "ca-certificates"; }
fi
chroot "$system" useradd --create-home --shell /bin/bash --groups sudo teacher
# A password nobody types: the run has no terminal.
echo 'teacher ALL=(ALL:ALL) NOPASSWD: ALL' >"$system/etc/sudoers.d/teacher"
chmod 0440 "$system/etc/sudoers.d/teacher"
clone=/home/teacher/ampermetr
git clone --quiet --no-local "$sources" "$system$clone"
chroot "$system" chown -R teacher:teacher "$clone"
# What the set-up costs on this fresh system: apt's own figures for the run command's packages,
# and for the test command's what it really installed (its packages with their recommendations,
# appstream-compose without).
as root "$system" "apt-get update -qq" >/dev/null 2>&1 || true
for command in run package; do
    as root "$system" "LC_ALL=C apt-get install --assume-no \$(bash $clone/scripts/lab packages $command)" 2>&1 |
        sed -n "s/^\(Need to get .*\|After this operation.*\)\$/fresh $release: scripts\/lab $command: \1/p" || true
done
installed() {
    chroot "$system" dpkg-query -W -f='${db:Status-Status} ${Package}_${Version}_${Architecture} ${Installed-Size}\n' |
        awk '$1 == "installed" { print $2, $3 }' | sort
}
installed >"$logs/installed-before"
for test_command in "${test_commands[@]}"; do
    step "bash scripts/lab $test_command, as teacher through sudo"
    as teacher "$system" "cd $clone && bash scripts/lab $test_command" >>"$logs/test.log" 2>&1 \
        || { show_log "$logs/test.log"; fail "scripts/lab $test_command failed"; }
done
test_command=${test_commands[*]}
installed >"$logs/installed-after"
join -v 2 "$logs/installed-before" "$logs/installed-after" | while read -r name size; do
    file=${name/:/%3a}.deb
    echo "$size $(stat -c %s "$system/var/cache/apt/archives/$file" 2>/dev/null || echo 0)"
done | awk -v r="$release" -v c="$test_command" '{ disk += $1; download += $2; n++ }
    END { printf "fresh %s: scripts/lab %s installed %d packages: %.0f MB downloaded, %.0f MB on disk\n",
          r, c, n, download / 1e6, disk * 1024 / 1e6 }'
# A test that skips for want of a tool proves nothing here.
if grep -E 'Skipped|Not Run' "$logs/test.log" | grep -v '^[0-9]* tests skipped' >&2; then
    fail "tests were skipped (above)"
fi
grep -E '^[0-9]+% tests passed' "$logs/test.log" | sed "s/^/fresh $release: /" || true
if [ "$what" != lab ]; then
    grep -A 4 '^The lab for Windows' "$logs/test.log" | sed "s/^/fresh $release: /" || true
    grep -A 3 '^The lab for the browser' "$logs/test.log" | sed "s/^/fresh $release: /" || true
    grep -E '^(PASS|FAIL) |^lab / bare|^(lab|bare window) ' "$logs/test.log" |
        sed "s/^/fresh $release: /" || true
    changed=$(as teacher "$system" "cd $clone && git status --porcelain --untracked-files=all")
    [ -z "$changed" ] || fail "the clone changed: $changed"
    say "the clone is unchanged"
    exit 0
fi

# ---- 2. the lab, as root, on a display
step "bash scripts/lab run, as root"
display=$(free_display)
chroot "$system" env -i Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp \
    >"$logs/xvfb.log" 2>&1 &
eval "$(chroot "$system" env -i "$clone/build/release/tests/e2e/lab_layout_dump")"
read -r bx by bw bh <<<"$lay_Button5"
as root "$system" "export DISPLAY=:$display; cd $clone && bash scripts/lab run" \
    >"$logs/run.log" 2>&1 &
close_by_button "$system" root "$display" $! $((bx + bw / 2)) $((by + bh / 2)) \
    || { show_log "$logs/run.log"; exit 1; }
say "the lab started, and \"Закрыть\" ended it with status 0"

# ---- 3. the clone as it was
changed=$(as teacher "$system" "cd $clone && git status --porcelain --untracked-files=all")
[ -z "$changed" ] || fail "the clone changed: $changed"
say "the clone is unchanged"

# ---- 4. piuparts
package_dir=$system$clone/build/release/debian-package
debs=("$package_dir"/ampermetr_*_*.deb)
[ -f "${debs[0]}" ] || fail "the tests left no package in $package_dir"
deb=${debs[0]##*/}
step "piuparts: $deb installed, started, closed and purged"
chroot "$system" env -i DEBIAN_FRONTEND=noninteractive apt-get install -y -qq piuparts \
    >"$logs/piuparts-install.log" 2>&1 || { show_log "$logs/piuparts-install.log"; fail "could not install piuparts"; }
scripts=$system/root/piuparts-scripts
mkdir -p "$scripts"
# Set up before piuparts takes its picture of the system: a display and a pupil.
cat >"$scripts/post_setup_display" <<'EOF'
#!/bin/sh
set -e
DEBIAN_FRONTEND=noninteractive apt-get install -y -q xvfb xdotool
useradd --create-home pupil
EOF
cat >"$scripts/post_install_start_and_close" <<EOF
#!/bin/sh
# The pupil starts the lab from the installed package and closes it with "Закрыть".
set -e
Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=\$!
sleep 2
runuser -l pupil -c 'DISPLAY=:7 ampermetr' &
lab=\$!
window=
for i in \$(seq 60); do
    window=\$(DISPLAY=:7 xdotool search --onlyvisible --name '^  Измерение силы тока амперметром  \(' 2>/dev/null | head -n 1) && [ -n "\$window" ] && break
    sleep 0.5
done
[ -n "\$window" ] || { echo "no lab window"; kill \$lab \$xvfb; exit 1; }
sleep 1
DISPLAY=:7 xdotool mousemove --window "\$window" $((bx + bw / 2)) $((by + bh / 2)) click 1
status=0
wait \$lab || status=\$?
kill \$xvfb
wait \$xvfb || true
echo "the lab ended with status \$status after \"Закрыть\""
[ "\$status" -eq 0 ]
EOF
chmod +x "$scripts"/*
cp "${debs[0]}" "$system/root/"
if ! chroot "$system" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin piuparts \
    --distribution="$suite" --mirror="$mirror main" --extra-repo="deb $mirror $suite-updates main" \
    "${security_repo[@]}" --no-upgrade-test \
    --scriptsdir=/root/piuparts-scripts "/root/$deb" >"$logs/piuparts.log" 2>&1; then
    show_log "$logs/piuparts.log"
    fail "piuparts failed"
fi
grep -hoE 'the lab ended with status .*|PASS: All tests\.' "$logs/piuparts.log" | sed "s/^/fresh $release: piuparts: /"

# ---- 5. a classroom without internet
step "a classroom without internet: the package and its dependencies carried over"
stick=$work/stick
# What scripts/lab stick does after building the package, by the teacher, who needs no root.
as teacher "$system" "bash $clone/packaging/offline_bundle.sh $clone/build/release/debian-package/$deb ~/stick" \
    >"$logs/offline-download.log" 2>&1 || { show_log "$logs/offline-download.log"; fail "downloading the dependencies failed"; }
tail -n 1 "$logs/offline-download.log" | sed "s/^/fresh $release: /"
mv "$system/home/teacher/stick" "$stick"
offline=$work/offline
# The classroom's machine: a display to look at, and no apt sources whatever.
make_system "$offline" --include=xvfb,xdotool \
    --customize-hook='rm -f "$1/etc/apt/sources.list" "$1"/etc/apt/sources.list.d/*; rm -rf "$1"/var/lib/apt/lists/*' \
    >"$logs/mmdebstrap-offline.log" 2>&1 || { show_log "$logs/mmdebstrap-offline.log"; fail "mmdebstrap failed"; }
mount -t proc proc "$offline/proc"
mount --rbind /dev "$offline/dev"
cp -r "$stick" "$offline/root/stick"
[ -z "$(cat "$offline"/etc/apt/sources.list "$offline"/etc/apt/sources.list.d/* 2>/dev/null)" ] \
    || fail "the offline system has apt sources"
# The teachers' guide's command for the classroom (docs/teacher.ru.md), as root there.
as root "$offline" "cd /root/stick && apt install -y ./*.deb" \
    >"$logs/offline-install.log" 2>&1 || { show_log "$logs/offline-install.log"; fail "the offline install failed"; }
# apt 3 (Debian 13) words its figure otherwise.
sed -n "s/^ *\(After this operation.*\|Space needed: .*\)\$/fresh $release: the package on a minimal system: \1/p" "$logs/offline-install.log"
chroot "$offline" useradd --create-home pupil
display=$(free_display)
chroot "$offline" env -i Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
as pupil "$offline" "DISPLAY=:$display ampermetr" >"$logs/offline-run.log" 2>&1 &
close_by_button "$offline" pupil "$display" $! $((bx + bw / 2)) $((by + bh / 2)) \
    || { show_log "$logs/offline-run.log"; exit 1; }
as root "$offline" "apt remove -y ampermetr && apt autoremove -y" \
    >"$logs/offline-remove.log" 2>&1 || { show_log "$logs/offline-remove.log"; fail "removing failed"; }
! chroot "$offline" dpkg -s ampermetr >/dev/null 2>&1 || fail "ampermetr is still installed"
say "installed from $(find "$stick" -name '*.deb' | wc -l) packages with no apt sources, started, closed, removed"
step "done"
