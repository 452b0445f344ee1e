#!/usr/bin/env python3
"""Writes the program's own pictures and sounds into res/ (run by hand; the files are kept in the tree).

Everything here is drawn or synthesised by this script: a 32 x 32 icon, two 32 x 32 pointer cursors,
the 86 x 21 owner-draw button bitmap and two short PCM sounds.
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def bmp32(width, height, pixel):
    """A bottom-up 32-bit BI_RGB BMP; pixel(x, y) gives (a, r, g, b) with y = 0 the top row."""
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            a, r, g, b = pixel(x, y)
            row += bytes((b, g, r, a))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def bmp24(width, height, pixel):
    pitch = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(pitch - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def icon(x, y):
    # A gold ring with a tail: the letter Q on a dark blue square.
    dx, dy = x - 15.5, y - 14.5
    d = math.hypot(dx, dy)
    if 8.5 <= d <= 12.5 or (x - y in (0, 1) and 19 <= x <= 28):
        return (255, 230, 180, 40)
    return (255, 20, 30, 70)


def arrow(x, y):
    # A white arrow with a black outline, hot spot at the top-left pixel.
    if y < 20 and x <= y and (x < 12 or y < 12):
        edge = x == 0 or x == y or y == 19
        return (255, 0, 0, 0) if edge else (255, 255, 255, 255)
    if 20 <= y < 28 and 4 <= x - (y - 20) // 2 < 8 and x < 12:
        return (255, 255, 255, 255)
    return (0, 0, 0, 0)


def action(x, y):
    # The same arrow in gold: the pointer over something that can be used or attacked.
    a, r, g, b = arrow(x, y)
    if a and (r, g, b) == (255, 255, 255):
        return (255, 240, 190, 60)
    return (a, r, g, b)


def button(x, y):
    # A bevelled grey-blue button face, 86 x 21.
    if y == 0 or x == 0:
        return (200, 210, 230)
    if y == 20 or x == 85:
        return (40, 45, 60)
    shade = 150 - y * 3
    return (shade - 30, shade - 20, shade + 20)


def wave(path, rate, bits, samples):
    channels = 1
    block = channels * bits // 8
    if bits == 16:
        data = b"".join(struct.pack("<h", max(-32768, min(32767, int(s * 32767)))) for s in samples)
    else:
        data = bytes(max(0, min(255, int(128 + s * 127))) for s in samples)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    riff = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(riff)) + riff)


def main():
    with open(os.path.join(HERE, "icon_game.bmp"), "wb") as f:
        f.write(bmp32(32, 32, icon))
    with open(os.path.join(HERE, "cursor_normal.bmp"), "wb") as f:
        f.write(bmp32(32, 32, arrow))
    with open(os.path.join(HERE, "cursor_action.bmp"), "wb") as f:
        f.write(bmp32(32, 32, action))
    with open(os.path.join(HERE, "owner_draw.bmp"), "wb") as f:
        f.write(bmp24(86, 21, button))
    rate = 22050
    click = [math.exp(-i / 60.0) * math.sin(2 * math.pi * 1800 * i / rate) for i in range(rate // 40)]
    wave(os.path.join(HERE, "ui_click.wav"), rate, 16, click)
    chime = [0.5 * math.exp(-i / 900.0) * math.sin(2 * math.pi * 880 * i / rate) for i in range(rate // 6)]
    wave(os.path.join(HERE, "ui_chime.wav"), rate, 8, chime)


if __name__ == "__main__":
    main()
