#!/usr/bin/env python3
"""Draws the calendar's icon: one 32 x 32 icon of 16 colours showing a small
calendar page (red header with two rings, a grid of days, today in red).
Writes tessaly.ico next to this script."""
import pathlib
import struct

# The 16 standard colours, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, SILVER, GRAY, RED, WHITE = 0, 1, 7, 8, 9, 15
SIZE = 32


def draw():
    """The picture as rows of palette indices, None where transparent."""
    pixels = [[None] * SIZE for _ in range(SIZE)]

    def fill(left, top, right, bottom, colour):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                pixels[y][x] = colour

    fill(4, 5, 28, 29, GRAY)          # shadow of the page
    fill(3, 4, 27, 28, BLACK)         # the page's outline
    fill(4, 5, 26, 27, WHITE)         # the page
    fill(4, 5, 26, 10, RED)           # its header
    fill(4, 11, 26, 11, MAROON)
    for ring in (9, 21):              # the two binding rings
        fill(ring, 2, ring + 1, 7, SILVER)
        fill(ring, 2, ring + 1, 2, BLACK)
    # The days: seven columns, four rows of 2 x 2 cells; today in red.
    for row in range(4):
        for column in range(7):
            x = 6 + column * 3
            y = 14 + row * 3
            fill(x, y, x + 1, y + 1, RED if (row, column) == (2, 3) else GRAY)
    return pixels


def icon_bytes(pixels):
    # Colour bits: 4 per pixel, rows bottom-up, 16 bytes a row.
    colour = bytearray()
    for row in reversed(pixels):
        for x in range(0, SIZE, 2):
            high = row[x] if row[x] is not None else 0
            low = row[x + 1] if row[x + 1] is not None else 0
            colour.append(high << 4 | low)
    # Mask bits: 1 where transparent, rows bottom-up, 4 bytes a row.
    mask = bytearray()
    for row in reversed(pixels):
        bits = 0
        for x in range(SIZE):
            bits = bits << 1 | (row[x] is None)
        mask += bits.to_bytes(4, "big")
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    # The bitmap header counts colour and mask together: height 64.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 4, 0,
                         len(colour) + len(mask), 0, 0, 16, 0)
    image = header + palette + bytes(colour) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    target = pathlib.Path(__file__).with_name("tessaly.ico")
    target.write_bytes(icon_bytes(draw()))
