#!/bin/sh
# Re-makes the desktop icons from the window icon zelvan.xpm: the same pixels as
# an SVG of one rectangle per run of a colour (scalable), and the 32 x 32 PNG
# rendered from that SVG. Needs rsvg-convert (librsvg2-bin).
set -eu
cd "$(dirname "$0")"
id=kz.zelvan.Zelvan
svg=hicolor/scalable/apps/$id.svg
awk '
    /^"/ { gsub(/^"|",?$/, ""); lines[++n] = $0 }
    END {
        split(lines[1], header, " ")
        width = header[1]; height = header[2]; colours = header[3]
        for (i = 2; i <= colours + 1; ++i) {
            split(lines[i], entry, " ")
            colour[substr(lines[i], 1, 1)] = entry[3]
        }
        printf "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        printf "<!-- Made from zelvan.xpm by make_hicolor.sh -->\n"
        printf "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n", width, height, width, height
        for (y = 0; y < height; ++y) {
            row = lines[colours + 2 + y]
            for (x = 0; x < width; x = end) {
                c = substr(row, x + 1, 1)
                for (end = x + 1; end < width && substr(row, end + 1, 1) == c; ++end) {}
                if (colour[c] != "None")
                    printf "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"%s\"/>\n", x, y, end - x, colour[c]
            }
        }
        printf "</svg>\n"
    }
' zelvan.xpm >"$svg"
rsvg-convert -w 32 -h 32 "$svg" -o hicolor/32x32/apps/$id.png
