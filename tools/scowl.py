"""Reads SCOWL word lists by spelling category and commonness level."""

import os

LEVELS = (10, 20, 35, 40, 50, 55, 60, 70, 80, 95)


def read_words(directory, category, levels):
    """Every word of '<category>-words.<level>' for the given levels."""
    words = set()
    for level in levels:
        path = os.path.join(directory, f"{category}-words.{level}")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as file:
                words.update(line.strip() for line in file if line.strip())
    return words


def levels_up_to(highest):
    return tuple(level for level in LEVELS if level <= highest)
