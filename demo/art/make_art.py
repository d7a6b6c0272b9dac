#!/usr/bin/env python3
"""Draws the demo title's pictures (run from this folder; writes into demo/).

Everything is drawn here from simple shapes, so the demo ships only
pictures the project made itself. Backgrounds are PNG, sprites PNG with
their mask beside the picture (mode alpha), cursors 24-bit BMP whose
top-left pixel is the transparent colour.
"""
import math
import struct
import zlib

OUT = ".."


def png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def bmp(path, width, height, pixel):
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row.extend((b, g, r))
        row.extend(b"\0" * (stride - width * 3))
        body.extend(row)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + body)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def dusk(x, y):
    # Evening sky over a dark hill line, with a few stars.
    horizon = 330 + 25 * math.sin(x / 90.0) + 12 * math.sin(x / 23.0)
    if y > horizon:
        return mix((28, 34, 52), (10, 12, 20), (y - horizon) / 150)
    sky = mix((24, 30, 84), (236, 140, 92), y / 330)
    if (x * 7919 + y * 104729) % 2711 == 0 and y < 220:
        return (250, 250, 235)
    return sky


def room(x, y):
    # A quiet room: wall, window with a pale sky, floor boards.
    if y > 380:
        board = (y - 380) // 20
        shade = 92 + (board % 2) * 14 + ((x + board * 37) % 160 < 2) * -30
        return (shade + 40, shade + 18, shade - 10)
    if 380 <= x <= 560 and 70 <= y <= 290:
        if abs(x - 470) < 4 or abs(y - 180) < 4 or x < 388 or x > 552 or y < 78 or y > 282:
            return (210, 200, 180)
        return mix((170, 205, 240), (235, 240, 250), (y - 70) / 220)
    return mix((214, 196, 168), (180, 160, 132), y / 380)


def figure(colour):
    # A standing figure: head, body, picture left and mask right.
    w, h = 200, 360

    def inside(x, y):
        head = (x - 100) ** 2 + (y - 70) ** 2 < 45 ** 2
        body = 120 <= y < 360 and abs(x - 100) < 30 + (y - 120) * 0.22
        return head or body

    def edge(x, y):
        # Soft outline: count covered points of a 3x3 neighbourhood.
        n = sum(inside(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))
        return n / 9.0

    def pixel(x, y):
        if x < w:
            # Hair over the top of the head, two eyes, a lighter face.
            if (x - 100) ** 2 + (y - 62) ** 2 < 47 ** 2 and y < 58:
                return tuple(int(c * 0.45) for c in colour)
            if (x - 84) ** 2 + (y - 74) ** 2 < 16 or (x - 116) ** 2 + (y - 74) ** 2 < 16:
                return (40, 32, 48)
            if (x - 100) ** 2 + (y - 70) ** 2 < 45 ** 2:
                return (246, 222, 204)
            shade = 0.75 + 0.25 * (1 - abs(x - 100) / 100)
            return tuple(int(c * shade) for c in colour)
        a = int(255 * edge(x - w, y))
        return (255 - a, 255 - a, 255 - a)  # mask: black where opaque

    return 2 * w, h, pixel


def cursor(kind):
    # Three cells of 24x24: a small diamond (0) or triangle (1) that pulses.
    cell = 24
    key = (255, 0, 255)

    def pixel(x, y):
        c = x // cell
        px, py = x % cell - 12, y - 12
        size = 6 + 2 * c
        if kind == 0:
            on = abs(px) + abs(py) <= size
        else:
            on = py >= -size and abs(px) <= (py + size) // 2
        if x == 0 and y == 0:
            return key
        return (250, 236, 160) if on else key

    return 3 * cell, cell, pixel


# A 5x7 pixel font for the labels of the menu plates.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    " ": ["00000"] * 7,
}

# The menu plates: the title screen's START, OPTION, QUIT and the option
# screen's SLOW, NORMAL, FAST, BACK. Each is 200x44; on the screens they
# stand at x 220 from y 250 (title) or 220 (options), 56 apart.
PLATE_W, PLATE_H, SCALE = 200, 44, 3
TITLE_PLATES = ["START", "OPTION", "QUIT"]
OPTION_PLATES = ["SLOW", "NORMAL", "FAST", "BACK"]
PLATES = TITLE_PLATES + OPTION_PLATES


def plate(label, hovered, x, y, behind):
    # One pixel of a plate: a filled panel with a border and the label.
    if x < 2 or y < 2 or x >= PLATE_W - 2 or y >= PLATE_H - 2:
        return (255, 250, 235) if hovered else (190, 182, 220)
    text_w = len(label) * 6 * SCALE - SCALE
    gx, gy = x - (PLATE_W - text_w) // 2, y - (PLATE_H - 7 * SCALE) // 2
    if 0 <= gx < text_w and 0 <= gy < 7 * SCALE:
        i, cx = divmod(gx // SCALE, 6)
        if cx < 5 and GLYPHS[label[i]][gy // SCALE][cx] == "1":
            return (60, 30, 20) if hovered else (236, 232, 248)
    if hovered:
        return mix((252, 200, 120), (236, 140, 92), y / PLATE_H)
    return mix(behind, (20, 26, 60), 0.7)


def menu_screen(labels, top):
    def pixel(x, y):
        behind = dusk(x, y)
        for i, label in enumerate(labels):
            py = y - (top + 56 * i)
            if 220 <= x < 220 + PLATE_W and 0 <= py < PLATE_H:
                return plate(label, False, x - 220, py, behind)
        return behind

    return pixel


def hover_sheet(x, y):
    # The hovered plates stacked: plate i at y 44 * i.
    return plate(PLATES[y // PLATE_H], True, x, y % PLATE_H, (0, 0, 0))


if __name__ == "__main__":
    png(f"{OUT}/title.png", 640, 480, menu_screen(TITLE_PLATES, 250))
    png(f"{OUT}/options.png", 640, 480, menu_screen(OPTION_PLATES, 220))
    png(f"{OUT}/buttons.png", PLATE_W, PLATE_H * len(PLATES), hover_sheet)
    png(f"{OUT}/bg_dusk.png", 640, 480, dusk)
    png(f"{OUT}/bg_room.png", 640, 480, room)
    for name, colour in (("mio", (214, 120, 140)), ("ren", (110, 150, 214))):
        w, h, p = figure(colour)
        png(f"{OUT}/{name}.png", w, h, p)
    for k in (0, 1):
        w, h, p = cursor(k)
        bmp(f"{OUT}/cursor{k}.bmp", w, h, p)
