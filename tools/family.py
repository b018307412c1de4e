"""Which words of a gloss would give away the spelling of the word it defines.

A learner who reads "in a free manner" while spelling "freely" is told most of the answer. So
every gloss word is compared with the word's family: the word and its American form (whole
inflections of these are masked), and every root the word is built on: its stem once common
suffixes and prefixes are taken off, the words WordNet derives it from or from it, and the
parts of a compound. A gloss word that shares a root with the word is masked as a whole word too.
"""

import functools

# Suffixes that derivations and inflections end with, longest first where one holds another.
SUFFIXES = tuple(sorted({
    "s", "es", "ed", "d", "ing", "ings", "er", "ers", "est", "ly", "ily", "ally", "ness", "iness",
    "ity", "ities", "ion", "ions", "tion", "ation", "ations", "ition", "ment", "ments", "ist",
    "ists", "ism", "isms", "al", "ial", "ical", "ic", "ics", "ful", "fully", "less", "lessly",
    "lessness", "or", "ors", "able", "ible", "ably", "ibly", "ance", "ence", "ant", "ent", "ants",
    "ents", "ancy", "ency", "ive", "ively", "ous", "ously", "ise", "ize", "ised", "ized",
    "ising", "izing", "isation", "ization", "ify", "ified", "ification", "ish", "y", "ies",
    "ied", "ier", "iest", "age", "ee", "hood", "ship", "dom", "ward", "wards", "ure", "ary",
    "ory", "ery", "ette", "an", "ian", "ians", "ine", "ling", "let", "ent", "ency", "ful", "en",
    "ter",
}, key=lambda suffix: (-len(suffix), suffix)))
PREFIXES = ("counter", "under", "super", "inter", "trans", "multi", "over", "anti", "fore",
            "semi", "self", "post", "tele", "auto", "down", "dis", "non", "mis", "pre", "sub",
            "out", "mid", "pro", "tri", "un", "in", "im", "il", "ir", "re", "co", "de", "en",
            "em", "ex", "up", "bi", "to", "a")
# Roots shorter than this are too common inside unrelated words to say anything, except what is
# left of the word once a prefix is off (react, outwit).
MIN_ROOT = 4
SHORT_ROOT = 3
SHORT_WORD = 6
# Two words that begin with the same letters this long, covering all but a few letters of a root,
# spell each other (succeed, successful; preside, president).
SHARED_START = 5
STEM_SLACK = 2
MAX_SUFFIXES = 3


def _restorations(base):
    """Spellings a base may have had before a suffix changed it (happi, stopp, presid)."""
    yield base
    yield base + "e"
    if base.endswith("i"):
        yield base[:-1] + "y"
    if len(base) > 2 and base[-1] == base[-2] and base[-1] not in "aeious":
        yield base[:-1]
    if base.endswith("ck"):
        yield base[:-1]


@functools.lru_cache(maxsize=None)
def reduced_forms(word):
    """The word and everything it reduces to by taking off up to three suffixes.

    A base needs MIN_ROOT letters.
    """
    forms = {word}
    frontier = {word}
    for _ in range(MAX_SUFFIXES):
        following = set()
        for current in frontier:
            for suffix in SUFFIXES:
                if current.endswith(suffix) and len(current) - len(suffix) >= MIN_ROOT:
                    stripped = current[: -len(suffix)]
                    following |= set(_restorations(stripped))
        following -= forms
        forms |= following
        frontier = following
    return frozenset(forms)


def _without_prefix(word):
    # A short word may be built on a two-letter one (outdo, undo).
    least = SHORT_ROOT if len(word) > SHORT_WORD else 2
    return {word[len(prefix):] for prefix in PREFIXES
            if word.startswith(prefix) and len(word) - len(prefix) >= least}


def _compound_parts(word, known):
    """The parts of a word made of two words of three letters or more (some + thing, tom + cat,
    sun + light)."""
    parts = set()
    for position in range(SHORT_ROOT, len(word) - SHORT_ROOT + 1):
        head, tail = word[:position], word[position:]
        if head in known and tail in known:
            parts |= {head, tail}
    return parts


def _shared_start(first, second):
    length = 0
    for a, b in zip(first, second):
        if a != b:
            break
        length += 1
    return length


class Family:
    """The spelling family of one word; `forms` are whole words a mask may stand for."""

    def __init__(self, word, american, forms, wordnet, known):
        self.forms = forms
        spellings = {word} | ({american} if american else set())
        roots = set(spellings)
        for spelling in spellings:
            roots |= {base for base in reduced_forms(spelling) | _without_prefix(spelling)
                      if base in known}
            roots |= _compound_parts(spelling, known)
        # WordNet's derivations, where they are spelt alike (marriage, marry; not cereal, grain).
        for root in list(roots):
            roots |= {lemma for lemma in wordnet.related_lemmas(root)
                      if _shared_start(lemma, root) >= MIN_ROOT}
        self.roots = {root for root in roots
                      if len(root) >= SHORT_ROOT or root in _without_prefix(word)}
        # A shared base tells when it is a word (free, flaw) or long enough not to be chance.
        self.reduced = set()
        for root in self.roots:
            self.reduced |= {base for base in reduced_forms(root)
                             if len(base) > MIN_ROOT or base in known}
        # The stems a shared start is measured against: the spellings and their reductions.
        self.stems = {stem for spelling in spellings for stem in reduced_forms(spelling)
                      if len(stem) > SHARED_START}
        self.known = known

    def is_form(self, token):
        return token.lower() in self.forms

    def spells_word(self, token):
        """Whether a gloss word (not a mask) shares a root with the word."""
        lower = token.lower()
        if lower in self.roots:
            return True
        if len(lower) < MIN_ROOT - 1:
            return False
        if reduced_forms(lower) & self.reduced:
            return True
        for root in self.roots:
            # Derivatives and compounds the suffix list misses: incorporation, saltwater.
            if lower.startswith(root):
                rest, affixes = lower[len(root):], SUFFIXES
            elif lower.endswith(root):
                rest, affixes = lower[: -len(root)], PREFIXES
            else:
                continue
            if rest in affixes or (len(rest) >= SHORT_ROOT and rest in self.known):
                return True
        return any(_shared_start(lower, stem) >= max(SHARED_START, len(stem) - STEM_SLACK)
                   for stem in self.stems)
