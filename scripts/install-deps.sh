#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.d/*.txt that are not installed yet,
# and those of each group named on the command line (scripts/packages.d/<group>/*.txt, e.g.
# "bench" for the benchmarks' peers).
# Idempotent: a machine that has everything is left alone and no package index is fetched.
# Usage: install-deps.sh [group...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
lists=("$here"/packages.d/*.txt)
for group in "$@"; do
  if [[ ! "$group" =~ ^[a-z0-9-]+$ ]] || [ ! -d "$here/packages.d/$group" ]; then
    echo "install-deps: no package group $group in $here/packages.d" >&2
    exit 1
  fi
  lists+=("$here/packages.d/$group"/*.txt)
done
mapfile -t wanted < <(cat "${lists[@]}" | sed -e "s/#.*//" -e "s/[[:space:]]//g" | grep -v "^$" | LC_ALL=C sort -u)

# One question to the package database for every package it knows: its state and the
# names it provides (a Node.js build that bundles npm provides "npm", so a provided name is
# not installed a second time over a conflicting package). A package is present once it is
# configured, also while its triggers still wait to run ("triggers-pending",
# "triggers-awaited"), as they do while another apt or dpkg run is busy; one unpacked,
# half-installed or half-configured is not ready and is installed again.
present=$(dpkg-query -W -f='${Package}\t${db:Status-Status}\t${Provides}\n' 2>/dev/null | awk -F'\t' '
  $2 == "installed" || $2 == "triggers-pending" || $2 == "triggers-awaited" {
    print $1
    n = split($3, provides, ",")
    for (i = 1; i <= n; i++) {
      name = provides[i]
      sub(/\(.*/, "", name)
      gsub(/[[:space:]]/, "", name)
      if (name != "") print name
    }
  }' | LC_ALL=C sort -u || true)

mapfile -t missing < <(LC_ALL=C comm -23 <(printf '%s\n' "${wanted[@]}") <(printf '%s\n' "$present") | grep -v "^$")

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#wanted[@]} packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "install-deps: missing ${missing[*]}; run as root or install sudo" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# Several builds may install at once: wait for the package lock instead of failing.
"${run[@]}" apt-get -o DPkg::Lock::Timeout=900 update -qq
"${run[@]}" apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
