"""Finds words that sound alike, by espeak-ng's phonemes in British and in American English.

A learner spells by ear, so two words that sound the same can only be told apart by their hints.
"""

import subprocess

VOICES = ("en-gb", "en-us")


def phonemes(words, voice):
    """espeak-ng's phoneme text of each word, spoken on its own."""
    text = "".join(f"{word}.\n" for word in words)
    result = subprocess.run(["espeak-ng", "-v", voice, "-q", "-x", "--stdin"], input=text,
                            capture_output=True, text=True, check=True)
    spoken = result.stdout.split()
    if len(spoken) != len(words):
        raise RuntimeError(f"espeak-ng gave {len(spoken)} phoneme words for {len(words)} words")
    return spoken


def homophone_pairs(words, extra_pairs=()):
    """Sorted pairs of different words that sound the same in either accent."""
    words = sorted(words)
    pairs = set()
    for voice in VOICES:
        by_sound = {}
        for word, sound in zip(words, phonemes(words, voice)):
            by_sound.setdefault(sound, []).append(word)
        for group in by_sound.values():
            pairs |= {(a, b) for i, a in enumerate(group) for b in group[i + 1:]}
    known = set(words)
    pairs |= {tuple(sorted(pair)) for pair in extra_pairs if set(pair) <= known}
    return sorted(pairs)
