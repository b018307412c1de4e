#!/usr/bin/python3
"""Builds the avatars, the cat, icons and app icons under assets/ from Quillby's own drawings and
Material Icons.

Run with Debian's Python (it has python3-pil). Pass --output DIR to write under DIR/assets instead
of the checkout, which is how the regeneration test compares them.
"""

import argparse
import io
import os
import subprocess
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS_DIR)

import animal_faces  # noqa: E402
import sources  # noqa: E402

sources.require(["fonts-material-design-icons-iconfont", "python3-pil", "librsvg2-bin"])

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

REPO_DIR = os.path.dirname(TOOLS_DIR)
# Icons and drawings are made this many times larger, then reduced, so their edges are smooth
# and exact.
SUPERSAMPLE = 8
AVATAR_SIZE = 256  # shown at 100, 60 and 55, on screens of up to twice as many pixels
# Margin around the ink, as a share of the picture's side.
AVATAR_MARGIN = 0.04
ICON_MARGIN = 0.04

WHITE = "#ffffff"
BUTTON_BLUE = "#246ba3"
# Material Icons glyphs: (file, code point, colour, pixel size). Sizes are twice what the screens
# show, so the smooth scaling to the shown size keeps them sharp.
ICONS = (
    ("bug", 0xE868, "#abb0b6", 26),  # bug_report, beside grey "Report a bug" text at 13
    ("learn", 0xE80C, WHITE, 40),  # school, on blue buttons at 20
    ("attention", 0xE002, "#f0ad4e", 30),  # warning, beside the variant hint at 15
    ("correct", 0xE86C, "#6bbe66", 30),  # check_circle, in the success colour at 15
    ("incorrect", 0xE5C9, "#ff4141", 30),  # cancel, in the failure colour at 15
    ("idea", 0xE0F0, "#ffd54f", 40),  # lightbulb, beside the tip of the day at 20
    ("new_user", 0xE7FE, WHITE, 40),  # person_add, on the "Create user" button at 20
    ("edit", 0xE3C9, WHITE, 30),  # edit, on the "Edit profile" button at 15
    ("prev", 0xE5CB, WHITE, 30),  # chevron_left, on the paging buttons at 15
    ("next", 0xE5CC, WHITE, 30),  # chevron_right
)
PLAY_SIZE = 80  # shown at 40
PLAY_COLOURS = {"play": (BUTTON_BLUE, WHITE), "play-dark": ("#17476e", "#d0d0d0")}
DISC = 0xEF4A  # circle
PLAY_CIRCLE = 0xE038  # play_circle_filled: a disc with the triangle cut out
INFO_SIZE = (10, 20)  # shown at 5 x 10
INFO_COLOUR = "#7fb2e5"
CAT_SIZE = 400  # shown at 200, twice that on screens of twice as many pixels
CAT_MARGIN = 0.06
# The app icon is drawn by hand as a vector picture and rendered afresh at every size, so each
# size is as sharp as its pixels allow.
APP_ICON_SOURCE = os.path.join(REPO_DIR, "assets", "app_icon", "quillby.svg")
APP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512, 1024)
FAVICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# The entries of the macOS icon file: each a PNG, as current macOS reads them.
ICNS_ENTRIES = (("icp4", 16), ("icp5", 32), ("icp6", 64), ("ic07", 128), ("ic08", 256),
                ("ic09", 512), ("ic10", 1024))


def save_png(image, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # No text chunks, so the bytes depend on the pixels alone.
    image.save(path, format="PNG", optimize=True)


def render_svg(text, side):
    """SVG text rendered on a square of the given side."""
    rendered = subprocess.run(["rsvg-convert", "--width", str(side), "--height", str(side)],
                              input=text.encode("utf-8"), capture_output=True, check=True)
    return Image.open(io.BytesIO(rendered.stdout)).convert("RGBA")


def drawing(name, text, side, margin):
    """One of our drawings, cropped to its ink and centred on a square with an even margin."""
    big = render_svg(text, animal_faces.VIEWPORT[2] * SUPERSAMPLE)
    left, top, right, bottom = big.getbbox()
    if min(left, top) == 0 or right == big.width or bottom == big.height:
        sys.exit(f"error: the drawing {name} reaches the edge of its viewport")
    return fit_square(big.crop((left, top, right, bottom)), side, margin)


def fit_square(ink, side, margin):
    """Centres the ink on a transparent square of the given side, with an even margin."""
    inner = side - 2 * round(side * margin)
    scale = inner / max(ink.size)
    width, height = max(1, round(ink.width * scale)), max(1, round(ink.height * scale))
    resized = ink.resize((width, height), Image.LANCZOS)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(resized, ((side - width) // 2, (side - height) // 2))
    return square


def glyph_mask(code_point, size):
    """The glyph's coverage drawn on a square of the given side, filling the icon font's em."""
    font = ImageFont.truetype(sources.ICON_FONT, size)
    left, top, right, bottom = font.getbbox(chr(code_point))
    mask = Image.new("L", (size, size), 0)
    origin = ((size - (right - left)) // 2 - left, (size - (bottom - top)) // 2 - top)
    ImageDraw.Draw(mask).text(origin, chr(code_point), font=font, fill=255)
    return mask


def coloured(mask, colour):
    image = Image.new("RGBA", mask.size, colour)
    image.putalpha(mask)
    return image


def icon(code_point, colour, size):
    big = glyph_mask(code_point, size * SUPERSAMPLE)
    ink = coloured(big, colour).crop(big.getbbox())
    return fit_square(ink, size, ICON_MARGIN)


def play_button(disc_colour, triangle_colour):
    side = PLAY_SIZE * SUPERSAMPLE
    disc = glyph_mask(DISC, side)
    with_hole = glyph_mask(PLAY_CIRCLE, side)
    triangle = Image.composite(Image.new("L", disc.size, 0), disc, with_hole)
    image = coloured(disc, disc_colour)
    image.alpha_composite(coloured(triangle, triangle_colour))
    ink = image.crop(disc.getbbox())
    return fit_square(ink, PLAY_SIZE, ICON_MARGIN)


def info_icon():
    """A slim letter i: a round dot over a rounded stem, legible at 5 x 10 pixels."""
    width, height = (side * SUPERSAMPLE for side in INFO_SIZE)
    mask = Image.new("L", (width, height), 0)
    draw = ImageDraw.Draw(mask)
    unit = width / 10
    draw.ellipse((2.5 * unit, 0.5 * unit, 7.5 * unit, 5.5 * unit), fill=255)
    draw.rounded_rectangle((2.75 * unit, 7.5 * unit, 7.25 * unit, 19.5 * unit), radius=2 * unit,
                           fill=255)
    return coloured(mask, INFO_COLOUR).resize(INFO_SIZE, Image.LANCZOS)


def app_icon(side):
    """The app icon rendered from its vector source at the given side."""
    with open(APP_ICON_SOURCE, encoding="utf-8") as file:
        return render_svg(file.read(), side)


def write_icns(icons, path):
    # Built by hand, so the file is reproducible.
    body = b""
    for kind, side in ICNS_ENTRIES:
        buffer = io.BytesIO()
        icons[side].save(buffer, format="PNG", optimize=True)
        data = buffer.getvalue()
        body += kind.encode("ascii") + (len(data) + 8).to_bytes(4, "big") + data
    with open(path, "wb") as file:
        file.write(b"icns" + (len(body) + 8).to_bytes(4, "big") + body)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=REPO_DIR, help="folder to write assets/ under")
    args = parser.parse_args()
    assets = os.path.join(args.output, "assets")

    for name, draw in animal_faces.AVATARS.items():
        save_png(drawing(name, draw(), AVATAR_SIZE, AVATAR_MARGIN),
                 os.path.join(assets, "avatars", f"{name}.png"))
    save_png(drawing("cat", animal_faces.cat(), CAT_SIZE, CAT_MARGIN),
             os.path.join(assets, "cat.png"))
    for name, code_point, colour, size in ICONS:
        save_png(icon(code_point, colour, size), os.path.join(assets, f"{name}.png"))
    for name, (disc_colour, triangle_colour) in PLAY_COLOURS.items():
        save_png(play_button(disc_colour, triangle_colour), os.path.join(assets, f"{name}.png"))
    save_png(info_icon(), os.path.join(assets, "info.png"))

    icons = {side: app_icon(side) for side in APP_ICON_SIZES}
    for side, image in icons.items():
        save_png(image, os.path.join(assets, "app_icon", f"quillby_{side}.png"))
    # The window takes favicon.ico; each of its sizes is the rendering made for that size.
    largest = max(FAVICON_SIZES)
    icons[largest].save(os.path.join(assets, "favicon.ico"), format="ICO",
                        sizes=[(side, side) for side in FAVICON_SIZES],
                        append_images=[icons[side] for side in FAVICON_SIZES if side != largest])
    write_icns(icons, os.path.join(assets, "favicon.icns"))


if __name__ == "__main__":
    main()
