"""Just enough of PNG and ICO to check the shipped pictures without third-party modules."""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGBA = 6


class Picture:
    def __init__(self, width, height, colour_type, rows):
        self.width = width
        self.height = height
        self.colour_type = colour_type
        self.rows = rows  # RGBA rows as bytes, only for 8-bit RGBA pictures

    def alpha(self, x, y):
        return self.rows[y][4 * x + 3]

    def ink_box(self):
        """(left, top, right, bottom) of the pixels that are not fully transparent, or None."""
        xs, ys = [], []
        for y in range(self.height):
            for x in range(self.width):
                if self.alpha(x, y):
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return None
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(data, width, height, pixel_bytes):
    stride = width * pixel_bytes
    rows = []
    previous = bytearray(stride)
    position = 0
    for _ in range(height):
        kind = data[position]
        row = bytearray(data[position + 1: position + 1 + stride])
        position += 1 + stride
        for i in range(stride):
            left = row[i - pixel_bytes] if i >= pixel_bytes else 0
            up = previous[i]
            upper_left = previous[i - pixel_bytes] if i >= pixel_bytes else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, upper_left)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown PNG filter {kind}")
        rows.append(bytes(row))
        previous = row
    return rows


def read_png(data):
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG file")
    position = len(PNG_SIGNATURE)
    header = None
    compressed = b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position: position + 8])
        body = data[position + 8: position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("PNG file without a header")
    width, height, depth, colour_type, _, _, interlace = header
    rows = None
    if colour_type == RGBA and depth == 8 and interlace == 0:
        rows = _unfilter(zlib.decompress(compressed), width, height, 4)
    return Picture(width, height, colour_type, rows)


def ico_sizes(data):
    """The (width, height) of every image in an ICO file."""
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    if reserved != 0 or kind != 1:
        raise ValueError("not an ICO file")
    sizes = []
    for i in range(count):
        width, height = data[6 + 16 * i], data[7 + 16 * i]
        sizes.append((width or 256, height or 256))
    return sizes


def icns_entries(data):
    """The (type, length) of every entry in an ICNS file; raises when the lengths do not add up."""
    if data[:4] != b"icns" or struct.unpack(">I", data[4:8])[0] != len(data):
        raise ValueError("not an ICNS file of this length")
    entries = []
    position = 8
    while position < len(data):
        kind, length = struct.unpack(">4sI", data[position: position + 8])
        if length < 8 or position + length > len(data):
            raise ValueError("ICNS entry runs past the end of the file")
        entries.append((kind.decode("ascii"), length))
        position += length
    return entries
