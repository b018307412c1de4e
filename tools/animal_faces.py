"""Quillby's avatars and the history block's cat, drawn as flat vector pictures in one style.

Every avatar is an animal's face seen from the front, on a frame of 128 units, with the same eyes,
cheeks, mouth and dark ink, so the set looks like one family at 55 pixels and at 100. Parts that
two animals share (the horse's and the zebra's head, the two hamsters', the two dogs') are one
function with the colours as arguments. Each drawing is SVG text, rendered by make_pictures.py.
"""

FRAME = 128
MIDDLE = FRAME / 2
# The picture may reach a little outside the frame (ears, whiskers); the viewport leaves room,
# and the generator checks that nothing touches its edge.
VIEWPORT = (-16, -16, FRAME + 32, FRAME + 32)

INK = "#33261f"
SHINE = "#ffffff"
BLUSH = "#ff7f8a"
PINK = "#f59aaa"
WHITE = "#fbf7f2"
# The kitty avatar and the history block's cat are one ginger tabby.
CAT_FUR = "#f5b53f"
CAT_STRIPE = "#dc8a1f"


def attributes(values):
    return "".join(f' {key.rstrip("_").replace("_", "-")}="{value}"'
                   for key, value in values.items() if value is not None)


def circle(cx, cy, r, fill, **extra):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{attributes(extra)}/>'


def ellipse(cx, cy, rx, ry, fill, turn=None, **extra):
    rotation = f"rotate({turn} {cx} {cy})" if turn else None
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"'
            f'{attributes({"transform": rotation, **extra})}/>')


def path(d, fill="none", **extra):
    return f'<path d="{" ".join(d.split())}" fill="{fill}"{attributes(extra)}/>'


def line(d, colour=INK, width=2.6, **extra):
    return path(d, stroke=colour, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round", **extra)


def group(parts, **extra):
    return f'<g{attributes(extra)}>' + "".join(parts) + "</g>"


def both_sides(*parts):
    """The parts as drawn on the left half, and their mirror image on the right."""
    return "".join(parts) + group(parts, transform=f"matrix(-1 0 0 1 {FRAME} 0)")


def clip(name, outline):
    """Names an outline, so that inside() can keep parts within it."""
    return f'<clipPath id="{name}">{outline}</clipPath>'


def inside(name, *parts):
    """Parts drawn only inside a clip's outline (patches, stripes and cheeks that follow it)."""
    return group(parts, clip_path=f"url(#{name})")


def clipped(name, outline, *parts):
    return clip(name, outline) + inside(name, *parts)


def eyes(spread, y, size=1.0):
    """Both eyes, each with its shine towards the upper right, as a light from one side."""
    rx, ry, shine = 5.4 * size, 6.4 * size, 2.0 * size
    return "".join(ellipse(x, y, rx, ry, INK) + circle(x + 1.8 * size, y - 2.2 * size, shine,
                                                        SHINE)
                   for x in (MIDDLE - spread, MIDDLE + spread))


def cheeks(spread, y):
    """The blush, translucent, so it must lie on the face: a cheek that could pass the head's
    outline is drawn inside() it."""
    return both_sides(ellipse(MIDDLE - spread, y, 7, 4.2, BLUSH, opacity=0.45))


def smile(y, width=7, colour=INK):
    """A short line down from the nose that parts into two curves."""
    return line(f"M {MIDDLE},{y} v 3.5 M {MIDDLE - width},{y + 2.5} "
                f"Q {MIDDLE - width / 2},{y + 8} {MIDDLE},{y + 3.5} "
                f"Q {MIDDLE + width / 2},{y + 8} {MIDDLE + width},{y + 2.5}", colour)


def round_nose(y, rx=8, ry=5.6, colour=INK):
    return (ellipse(MIDDLE, y, rx, ry, colour)
            + ellipse(MIDDLE - rx * 0.3, y - ry * 0.4, rx * 0.32, ry * 0.24, SHINE,
                      opacity=0.55))


def small_nose(y, width=5.5, colour=PINK):
    """A rounded triangle, point down: the nose of the cat, the rabbit and the hamsters."""
    half = width / 2
    return path(f"M {MIDDLE - width},{y - half} Q {MIDDLE},{y - width} {MIDDLE + width},"
                f"{y - half} Q {MIDDLE + half},{y + half} {MIDDLE},{y + width * 0.7} "
                f"Q {MIDDLE - half},{y + half} {MIDDLE - width},{y - half} Z", colour)


def svg(*parts):
    x, y, width, height = VIEWPORT
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x} {y} {width} {height}" '
            f'width="{width}" height="{height}">' + "".join(parts) + "</svg>")


def bear():
    fur, light = "#a86d42", "#e6b884"
    return svg(
        both_sides(circle(30, 36, 17, fur), circle(30, 36, 9.5, light)),
        ellipse(MIDDLE, 72, 46, 42, fur),
        ellipse(MIDDLE, 90, 21, 16, light),
        eyes(19, 66), cheeks(31, 82),
        round_nose(83), smile(87))


def bunny():
    fur, inner = "#d9d6de", PINK
    return svg(
        both_sides(ellipse(45, 30, 11, 29, fur, turn=-10), ellipse(45, 32, 5.5, 21, inner,
                                                                    turn=-10)),
        ellipse(MIDDLE, 82, 40, 35, fur),
        circle(MIDDLE - 8, 95, 11, WHITE), circle(MIDDLE + 8, 95, 11, WHITE),
        eyes(17, 76), cheeks(28, 90),
        small_nose(90), smile(92, 6))


def deer():
    fur, light, antler = "#b97a48", "#f3dcb7", "#ecd6a6"
    head = (ellipse(MIDDLE, 64, 33, 30, fur) + ellipse(MIDDLE, 92, 21, 20, fur))
    return svg(
        both_sides(line("M 50,36 C 46,26 44,18 38,6 M 45,20 C 38,18 32,14 28,8", antler, 5.5),
                   ellipse(25, 50, 19, 9.5, fur, turn=-28), ellipse(26, 50, 11, 5, light,
                                                                   turn=-28)),
        head,
        ellipse(MIDDLE, 98, 15, 13, light),
        both_sides(circle(48, 40, 2.6, light), circle(56, 46, 2.2, light)),
        eyes(16, 62), clipped("head", head, cheeks(27, 77)),
        round_nose(93, 7.5, 5.5), smile(97, 6))


def dog_face(fur, ears, marks, ear_marks=()):
    """A puppy with long ears that hang beside the face and its tongue out."""
    head = ellipse(MIDDLE, 66, 40, 38, fur) + ellipse(MIDDLE, 88, 25, 20, fur)
    ear = path("M 36,36 C 20,34 8,48 10,74 C 11,88 18,96 26,94 C 34,92 36,70 40,52 Z", ears)
    return svg(
        clip("ear", ear),
        both_sides(ear, inside("ear", *ear_marks)),
        head,
        clipped("head", head, *marks),
        ellipse(MIDDLE, 88, 20, 14, WHITE),
        path("M 57,94 C 56,106 72,106 71,94 Z", "#ef6f86"),
        line("M 64,96 v 5", "#c94f67", 1.8),
        eyes(17, 62), cheeks(29, 80),
        round_nose(83, 8.5, 6), smile(86, 7))


def dog():
    return dog_face("#f3dcb3", "#a8663a", (ellipse(47, 59, 12, 13, "#c98b55"),))


def dog2():
    """A spotted dog, white all over, so it is told from the brown-eared one at a glance."""
    black = "#3f3f46"
    return dog_face(WHITE, "#cdc8c3", (
        circle(80, 42, 5, black), circle(42, 38, 3.5, black), circle(92, 68, 3.5, black),
        circle(33, 76, 4, black), circle(58, 33, 2.5, black), circle(84, 88, 3, black)),
        (circle(22, 58, 6, black), circle(18, 80, 4, black), circle(30, 72, 2.5, black)))


def elephant():
    grey, inner = "#a2abb5", "#d4a9b3"
    return svg(
        both_sides(ellipse(24, 60, 23, 31, grey, turn=-8), ellipse(26, 61, 14, 21, inner,
                                                                  turn=-8)),
        ellipse(MIDDLE, 56, 32, 30, grey),
        both_sides(path("M 52,80 C 48,88 44,92 38,94 C 44,94 52,90 56,84 Z", WHITE)),
        line("M 64,70 C 64,90 62,104 72,110 C 76,112 80,108 78,104", grey, 17),
        line("M 57,88 h 13 M 57,96 h 12", "#7f8893", 2),
        eyes(16, 56), cheeks(27, 70))


def fox():
    fur, white, inner = "#f2893b", WHITE, "#fbd3b4"
    head = path("M 12,56 C 12,32 40,28 64,28 C 88,28 116,32 116,56 C 116,82 86,104 64,114 "
                "C 42,104 12,82 12,56 Z", fur)
    return svg(
        both_sides(path("M 20,50 L 28,8 L 58,32 Z", fur, stroke=fur, stroke_width=6,
                        stroke_linejoin="round"),
                   path("M 28,40 L 32,18 L 48,32 Z", inner)),
        head,
        clipped("head", head, path("M 10,62 C 26,74 48,74 64,84 C 80,74 102,74 118,62 "
                                       "L 118,120 L 10,120 Z", white)),
        eyes(18, 60), cheeks(32, 78),
        round_nose(106, 6.5, 5))


def hamster_face(fur, stripe, full_pouches):
    """A round, chubby face with small ears and white cheeks; full pouches bulge past it."""
    head = ellipse(MIDDLE, 72, 46, 40, fur)
    size = 25 if full_pouches else 21
    pouches = (circle(MIDDLE - 30, 92, size, WHITE), circle(MIDDLE + 30, 92, size, WHITE))
    brow = [path("M 58,31 C 60,44 62,56 64,60 C 66,56 68,44 70,31 Z", stripe)] if stripe else []
    return svg(
        both_sides(circle(32, 39, 10.5, fur), circle(32, 39, 5.5, PINK)),
        head,
        clipped("head", head, *([] if full_pouches else pouches),
                ellipse(MIDDLE, 98, 22, 20, WHITE), *brow),
        *(pouches if full_pouches else []),
        eyes(20, 66), cheeks(32, 82),
        path("M 60.5,87 h 7 v 5 a 1.5,1.5 0 0 1 -1.5,1.5 h -4 a 1.5,1.5 0 0 1 -1.5,-1.5 Z",
             SHINE, stroke=INK, stroke_width=1.2),
        small_nose(81, 4.5, "#e57487"), smile(83, 6))


def hamster():
    return hamster_face("#e9a35b", None, False)


def hamster2():
    """A grey hamster with a dark stripe down its brow and its cheek pouches full."""
    return hamster_face("#b7aca3", "#7c6f66", True)


def equine_face(fur, muzzle, mane, marks, nostril, forelock_marks=()):
    """The long head of the horse and the zebra: ears, a forelock, and a wide soft muzzle."""
    head = path("M 25,44 C 23,14 105,14 103,44 C 102,62 95,74 94,86 C 100,96 96,120 64,120 "
                "C 32,120 28,96 34,86 C 33,74 26,62 25,44 Z", fur)
    return svg(
        both_sides(path("M 30,34 C 24,22 26,10 30,2 C 40,8 47,18 47,28 Z", fur),
                   path("M 33,26 C 31,18 32,12 33,8 C 39,12 43,19 43,25 Z", muzzle,
                        opacity=0.6)),
        head,
        clipped("head", head, *marks,
                ellipse(MIDDLE, 106, 31, 18, muzzle), cheeks(30, 76)),
        path("M 48,16 C 52,2 76,2 80,16 C 78,30 70,34 64,40 C 58,34 50,30 48,16 Z", mane),
        *forelock_marks,
        both_sides(ellipse(54, 106, 3.6, 5.6, nostril, turn=-15)),
        eyes(24, 56))


def horse():
    blaze = path("M 57,38 C 59,32 69,32 71,38 L 69,74 C 69,84 59,84 59,74 Z", WHITE)
    return equine_face("#b0703e", "#e3b58e", "#f4dfb2", (blaze,), INK)


def zebra():
    black = "#3a3a40"
    stripes = both_sides(*(line(f"M 20,{y} C 38,{y + 4} 48,{y + 10} 52,{y + 20}", black, 5.5)
                           for y in (24, 38, 52, 66, 80)))
    forelock = path("M 48,16 C 52,2 76,2 80,16 C 78,30 70,34 64,40 C 58,34 50,30 48,16 Z")
    mane = clipped("forelock", forelock, *(line(f"M {x},4 v 30", black, 4) for x in (56, 64, 72)))
    return equine_face(WHITE, "#55555e", WHITE, (stripes,), INK, (mane,))


def kitty_head(fur, stripe):
    return (both_sides(path("M 22,52 L 24,8 L 58,30 Z", fur, stroke=fur, stroke_width=6,
                            stroke_linejoin="round"),
                       path("M 29,42 L 30,20 L 48,32 Z", PINK))
            + ellipse(MIDDLE, 72, 48, 40, fur)
            + line("M 64,34 v 10 M 54,36 l 2,8 M 74,36 l -2,8", stripe, 4)
            + both_sides(line("M 16,66 h 9 M 17,76 h 8", stripe, 4))
            + circle(MIDDLE - 8, 90, 11, WHITE) + circle(MIDDLE + 8, 90, 11, WHITE)
            + eyes(20, 66) + cheeks(33, 82)
            + small_nose(84) + smile(86, 6)
            + both_sides(line("M 44,90 L 24,88 M 44,94 L 26,98", "#9a7a62", 1.6)))


def kitty():
    return svg(kitty_head(CAT_FUR, CAT_STRIPE))


def monkey():
    fur, face = "#9b6945", "#f0c8a0"
    return svg(
        both_sides(circle(18, 66, 15, fur), circle(18, 66, 8.5, face)),
        circle(MIDDLE, 64, 44, fur),
        circle(50, 60, 17, face), circle(78, 60, 17, face), ellipse(MIDDLE, 84, 30, 22, face),
        eyes(14, 60), cheeks(27, 80),
        both_sides(circle(60, 79, 2.2, INK)),
        line("M 52,90 Q 64,98 76,90", INK, 2.8))


def panda():
    black, white = "#4b4b53", "#f7f7f5"
    return svg(
        both_sides(circle(28, 34, 16, black)),
        ellipse(MIDDLE, 72, 48, 42, white),
        both_sides(ellipse(44, 66, 12, 15, black, turn=30)),
        eyes(19, 65, 0.9), cheeks(33, 84),
        round_nose(84, 7.5, 5.2, INK), smile(88, 6))


def piggy():
    pink, snout, nostril = "#f7b3c2", "#ef8fa6", "#b84f6b"
    return svg(
        both_sides(path("M 22,46 C 18,30 20,18 24,12 C 36,16 48,24 54,34 Z", snout)),
        ellipse(MIDDLE, 70, 48, 42, pink),
        ellipse(MIDDLE, 84, 20, 14, snout),
        both_sides(ellipse(57, 84, 3.5, 5.5, nostril)),
        eyes(21, 60), cheeks(35, 80),
        line("M 57,102 Q 64,107 71,102", INK, 2.6))


def racoon():
    grey, mask, white = "#9ea3aa", "#45454c", WHITE
    head = path("M 14,60 C 14,36 38,30 64,30 C 90,30 114,36 114,60 C 114,72 120,80 108,88 "
                "C 96,102 80,112 64,112 C 48,112 32,102 20,88 C 8,80 14,72 14,60 Z", grey)
    return svg(
        both_sides(path("M 22,50 C 20,32 26,18 34,14 C 44,18 52,28 54,36 Z", grey),
                   path("M 30,40 C 30,30 32,24 36,22 C 42,26 46,30 47,35 Z", mask)),
        head,
        clipped("head", head,
                both_sides(path("M 30,48 C 40,44 52,48 62,56 L 62,60 C 52,54 40,52 30,54 Z",
                                white)),
                path("M 10,70 C 20,54 40,56 64,66 C 88,56 108,54 118,70 C 110,82 92,84 "
                     "64,78 C 36,84 18,82 10,70 Z", mask),
                ellipse(MIDDLE, 96, 22, 18, white)),
        eyes(21, 68), cheeks(34, 88),
        round_nose(90, 7.5, 5.5), smile(94, 6))


def cat():
    """The history block's cat: a kitten sitting up, its tail curled up beside it."""
    fur, stripe = CAT_FUR, CAT_STRIPE
    return svg(
        line("M 80,119 C 112,120 124,98 112,80", fur, 9),
        both_sides(ellipse(44, 106, 15, 14, fur)),
        path("M 40,120 C 36,96 44,66 64,62 C 84,66 92,96 88,120 Z", fur),
        ellipse(MIDDLE, 82, 11, 13, WHITE),
        both_sides(line("M 33,100 q 8,-4 12,5 M 32,110 q 7,-3 10,4", stripe, 3),
                   line("M 54,94 C 54,104 54,112 54,118", stripe, 2.4),
                   ellipse(59, 118, 5.5, 4.2, WHITE)),
        line("M 64,100 v 18", stripe, 2.4),
        group([kitty_head(fur, stripe)], transform="translate(20 -8) scale(0.6875)"))


AVATARS = {"bear": bear, "bunny": bunny, "deer": deer, "dog": dog, "dog2": dog2,
           "elephant": elephant, "fox": fox, "hamster": hamster, "hamster2": hamster2,
           "horse": horse, "kitty": kitty, "monkey": monkey, "panda": panda, "piggy": piggy,
           "racoon": racoon, "zebra": zebra}
