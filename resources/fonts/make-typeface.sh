#!/usr/bin/env bash
# Cuts DejaVu Sans (Debian's fonts-dejavu-core) down to Latin-1 for embedding in the editor.
# Needs the Debian packages fonts-dejavu-core and fonttools.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pyftsubset /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
  --unicodes="U+0020-007E,U+00A0-00FF" \
  --layout-features='kern' --no-hinting --desubroutinize \
  --output-file="$here/DejaVuSans-Latin1.ttf"
cp /usr/share/doc/fonts-dejavu-core/copyright "$here/DejaVuSans-LICENSE.txt"
