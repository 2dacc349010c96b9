#!/usr/bin/python3
"""Finds a window in a screenshot by a row of its own: the first run of exactly `length` pixels
of one colour (the pixels either side in another colour). Prints "x y" of its left end, or
nothing (and exits with 1) when there is none.

usage: find_run.py <image> <RRGGBB> <length>
"""
import subprocess
import sys


def main():
    image, colour, length = sys.argv[1], bytes.fromhex(sys.argv[2]), int(sys.argv[3])
    ppm = subprocess.run(["convert", image, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    # A binary PPM: "P6", width, height, maximum, then the pixels.
    fields = ppm.split(maxsplit=4)
    width, height, pixels = int(fields[1]), int(fields[2]), fields[4]
    stride = 3 * width
    run = colour * length
    at = pixels.find(run)
    while at >= 0:
        y, offset = divmod(at, stride)
        if offset % 3 == 0:
            x = offset // 3
            before = x == 0 or pixels[at - 3:at] != colour
            end = at + len(run)
            after = x + length == width or pixels[end:end + 3] != colour
            if before and after and x + length <= width:
                print(x, y)
                return 0
        at = pixels.find(run, at + 1)
    return 1


if __name__ == "__main__":
    sys.exit(main())
