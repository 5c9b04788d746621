#!/bin/sh
# Re-makes velaro.png from velaro.svg: 200 x 172, 256-colour palette, white ground.
# Near-white colours the palette reduction leaves around the ground are snapped back to white.
# Needs ImageMagick with rsvg-convert (librsvg2-bin) and the PT Sans font (fonts-paratype).
set -eu
cd "$(dirname "$0")"
convert velaro.svg -resize '200x172!' -background white -flatten +dither -colors 256 \
    -fuzz 1% -fill white -opaque white PNG8:velaro.png
identify velaro.png
