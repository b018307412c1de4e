"""Pairs British-only spellings with their American forms.

Each rule rewrites one British fragment into its American form at one place in the word; up to
three rewrites combine (manoeuvre -> maneuvre -> maneuver). Rules overshoot freely, because a
candidate counts only when the American word list holds it and the British one does not: that
keeps "haem" from pairing with "hem", a different word that both lists share. Irregular pairs
(grey/gray, cheque/check) are stems whose American form may also be a British word, so they only
need the American list; every word that holds the stem pairs the same way.
"""

import re

# (British fragment, American fragment, regex of where it applies)
RULES = (
    ("our", "or", r"our"),
    ("ise", "ize", r"ise"),
    ("isa", "iza", r"isa"),
    ("isi", "izi", r"isi"),
    ("yse", "yze", r"yse"),
    ("ysi", "yzi", r"ysi"),
    ("re", "er", r"(?<=[bcdghtv])re"),
    ("red", "ered", r"(?<=[bcdghtv])red$"),
    ("ring", "ering", r"(?<=[bcdghtv])ring$"),
    ("ogue", "og", r"ogue"),
    ("ogu", "og", r"ogu(?=ed|ing)"),
    ("ae", "e", r"ae"),
    ("oe", "e", r"oe"),
    ("ll", "l", r"ll"),
    ("l", "ll", r"(?<![l])l(?![l])"),
    ("ence", "ense", r"ence"),
    ("mme", "m", r"mme"),
    ("ou", "o", r"ou(?=l)"),
    ("ement", "ment", r"(?<=g)ement"),
    ("eab", "ab", r"eab(?=le|ly)"),
    ("eing", "ing", r"eing$"),
    ("s", "z", r"(?<=[aeiou])s(?=[aeiouy])"),
    ("sc", "sk", r"^sc(?=ep)"),
    ("ph", "f", r"ph"),
    ("xion", "ction", r"xion"),
    ("ss", "s", r"(?<=[aeiou][a-z])ss(?=e[ds]|ing)"),
    ("que", "ck", r"que"),
)

MAX_REWRITES = 3


def _single_rewrites(word):
    for _, american, pattern in RULES:
        for match in re.finditer(pattern, word):
            yield word[: match.start()] + american + word[match.end():]


def rule_candidates(word):
    """American forms reachable by one to three rule rewrites, fewest rewrites first."""
    seen = {word}
    frontier = [word]
    for _ in range(MAX_REWRITES):
        following = []
        for current in frontier:
            for candidate in sorted(set(_single_rewrites(current))):
                if candidate not in seen:
                    seen.add(candidate)
                    following.append(candidate)
        yield following
        frontier = following


def irregular_candidate(word, irregulars):
    """The word with the longest irregular stem it holds rewritten, or None when it holds none."""
    for british in sorted(irregulars, key=lambda stem: (-len(stem), stem)):
        position = word.find(british)
        if position >= 0:
            return word[:position] + irregulars[british] + word[position + len(british):]
    return None


def american_form(word, british_words, american_words, american_only, irregulars):
    """The American spelling of a British-only word, or None when none is known.

    british_words: every word of the British list; american_words: every word of the American
    list; american_only: those American words the British list lacks; irregulars: British stem ->
    American stem.
    """
    irregular = irregular_candidate(word, irregulars)
    if irregular is not None and irregular != word and irregular in american_words:
        return irregular
    for candidates in rule_candidates(word):
        accepted = [c for c in candidates if c in american_only and c not in british_words]
        if accepted:
            return accepted[0]
    return None


def british_form(american, british_words):
    """The British spelling of a word only American spelling uses, by the rules run backwards
    (analyzes: analyses), or None."""
    frontier = [american]
    seen = {american}
    for _ in range(MAX_REWRITES):
        following = []
        for current in frontier:
            for british, american_fragment, _ in RULES:
                for match in re.finditer(re.escape(american_fragment), current):
                    candidate = current[: match.start()] + british + current[match.end():]
                    if candidate in british_words:
                        return candidate
                    if candidate not in seen:
                        seen.add(candidate)
                        following.append(candidate)
        frontier = following
    return None


def pair_words(british_only, british_words, american_words, irregulars, dropped):
    """Maps each British-only word that has an American form to it, leaving out dropped ones."""
    american_only = american_words - british_words
    pairs = {}
    for word in sorted(british_only):
        if word in dropped:
            continue
        american = american_form(word, british_words, american_words, american_only, irregulars)
        if american is not None:
            pairs[word] = american
    return pairs
