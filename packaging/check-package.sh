#!/usr/bin/env bash
# Checks a Debian package made by `make package`: its file list holds the programs, the
# assets and the desktop files where an installation needs them, its desktop entry and
# metadata pass their validators, its copyright file covers every file, and its
# dependencies were found.
# Usage: check-package.sh build/release/zvklocal_<version>_<arch>.deb
set -euo pipefail

deb=${1:?usage: check-package.sh <package.deb>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' > "$work/files"
missing=0
for path in \
  /usr/bin/zvklocal \
  /usr/bin/zvklocal-uninst \
  /usr/lib/zvklocal/zvklocal-addin-settings \
  /usr/share/zvklocal/ZVKLocalAddin.oxt \
  /usr/share/zvklocal/SysFonts/icons.ttf \
  "/usr/share/zvklocal/SysLabels/商品/价格标签.qzf" \
  /usr/share/applications/org.zvklocal.ZVKLocal.desktop \
  /usr/share/doc/zvklocal/copyright \
  /usr/share/mime/packages/zvklocal.xml \
  /usr/share/metainfo/org.zvklocal.ZVKLocal.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/zvklocal.svg \
  /usr/share/icons/hicolor/48x48/apps/zvklocal.png \
  /usr/share/icons/hicolor/128x128/apps/zvklocal.png \
  /usr/share/icons/hicolor/256x256/apps/zvklocal.png \
  /usr/share/icons/hicolor/scalable/mimetypes/application-x-zvklocal-label.svg \
  /usr/share/icons/hicolor/48x48/mimetypes/application-x-zvklocal-label.png \
  /usr/share/icons/hicolor/128x128/mimetypes/application-x-zvklocal-label.png \
  /usr/share/icons/hicolor/256x256/mimetypes/application-x-zvklocal-label.png; do
  if ! grep -qxF "$path" "$work/files"; then
    echo "check-package: $path is missing" >&2
    missing=1
  fi
done

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.zvklocal.ZVKLocal.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.zvklocal.ZVKLocal.metainfo.xml"
/usr/bin/python3 "$(dirname "$0")/check-copyright.py" "$work/root/usr"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libcups2 libwxgtk wx3.2-i18n; do
  if [[ "$depends" != *"$library"* ]]; then
    echo "check-package: the dependencies name no $library" >&2
    missing=1
  fi
done
echo "$(wc -l < "$work/files") entries"
exit "$missing"
