#!/usr/bin/env bash
# `make test` as a new user runs it on a fresh minimal Debian 12.
#
# Builds a `debootstrap --variant=minbase bookworm` root in a temporary folder
# (TMPDIR, else /tmp), with only make and git added and the mirror taken from
# this machine's own apt sources; clones the checkout into it (the commit that
# HEAD names: changes not yet committed are not in the clone); and runs
# `make test` there under chroot, which sets the root up with
# scripts/install-deps.sh like any fresh machine. /proc, /sys and /dev are
# mounted in a mount namespace of the run's own, so they go away with it; the
# root is removed at the end (FRESH_TEST_KEEP=1 keeps it, to look into a
# failure). Needs root (it asks sudo otherwise) and the
# network. The exit status is that of `make test`.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then exec sudo "$0" "$@"; fi

source=$(pwd)
commit=$(git rev-parse HEAD)
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "fresh-test: uncommitted changes are left out; testing commit $commit" >&2
fi

mirror=$(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' |
  awk '$2 == "bookworm" { print $1; exit }')
mirror=${mirror:-http://deb.debian.org/debian/}

root=$(mktemp -d "${TMPDIR:-/tmp}/tovrask-fresh.XXXXXX")
# --one-file-system: should anything still be mounted below the root, it stays.
if [ "${FRESH_TEST_KEEP:-}" = 1 ]; then
  trap 'echo "fresh-test: the root stays in $root"' EXIT
else
  trap 'rm -rf --one-file-system "$root"' EXIT
fi

echo "fresh-test: debootstrap bookworm from $mirror into $root"
debootstrap --variant=minbase --include=make,git bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -n 30 "$root.log"; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"  # the set-up script fetches packages

git clone --quiet "$source" "$root/src/tovrask"
git -C "$root/src/tovrask" checkout --quiet --detach "$commit"

echo "fresh-test: make test in the fresh root (commit $commit)"
unshare --mount --propagation private /bin/bash -euc '
  root=$1
  # The root a mount of its own, as on a machine: the tests that unshare mounts need it.
  mount --bind "$root" "$root"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --rbind /dev "$root/dev"
  mount -t tmpfs tmpfs "$root/dev/shm"
  exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /src/tovrask && make test"
' fresh-test "$root"
