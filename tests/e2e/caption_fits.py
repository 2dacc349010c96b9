#!/usr/bin/python3
"""Finds a box the program drew its own caption for, in a screenshot, and tells whether its title
shows whole: the box is the first run of at least 200 pixels of the box face (#EFEFEF), new since
the screenshot before it, that starts a new face below another colour; its title is the widest
cluster of dark pixels in the caption's band, and it shows whole when it stands clear of the
caption's icon at the left and of its buttons at the right. Prints what it found; exits with 0
when the title is whole, 1 when it is cut, 2 when there is no box.

usage: caption_fits.py <image> <image before the box>
"""
import subprocess
import sys

FACE = bytes.fromhex("EFEFEF")
ICON = 40     # the icon and its margins from the box's left edge
BUTTONS = 80  # three buttons and their margins from its right edge
BAND = range(2, 20)  # the caption's rows below the first row of face


def read(image):
    ppm = subprocess.run(["convert", image, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    fields = ppm.split(maxsplit=4)
    return int(fields[1]), int(fields[2]), fields[4]


def main():
    width, height, pixels = read(sys.argv[1])
    before = read(sys.argv[2])[2]

    def px(x, y):
        i = 3 * (y * width + x)
        return pixels[i:i + 3]

    def new(x, y):
        i = 3 * (y * width + x)
        return pixels[i:i + 3] != before[i:i + 3]

    def dark(x, y):
        return sum(px(x, y)) / 3 < 110

    for y in range(1, height - BAND.stop):
        if pixels[3 * y * width:3 * (y + 1) * width] == before[3 * y * width:3 * (y + 1) * width]:
            continue
        x = 0
        while x < width:
            if px(x, y) != FACE or px(x, y - 1) == FACE or not new(x, y):
                x += 1
                continue
            end = x
            while end < width and px(end, y) == FACE:
                end += 1
            if end - x >= 200:
                columns = [c for c in range(x, end) if any(dark(c, y + r) for r in BAND)]
                clusters = []
                for c in columns:
                    if clusters and c - clusters[-1][1] < 12:  # a word space joins, a margin parts
                        clusters[-1][1] = c
                    else:
                        clusters.append([c, c])
                if not clusters:
                    print(f"box at {x},{y}, {end - x} wide: no caption text")
                    return 1
                left, right = max(clusters, key=lambda c: c[1] - c[0])
                whole = left - x >= ICON and end - 1 - right >= BUTTONS
                print(f"box at {x},{y}, {end - x} wide: title from {left - x} to {right - x}")
                return 0 if whole else 1
            x = end
    print("no box")
    return 2


if __name__ == "__main__":
    sys.exit(main())
