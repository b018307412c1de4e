"""Inflected forms whose spelling is hard, and the hints they draw from their base word.

Dictionary headwords leave inflections out, but a spelling trainer needs the hard ones: irregular
past tenses and participles (caught, written), irregular plurals (women, potatoes), and regular
endings that double, drop or change a letter of the base (equipped, hoping, carried). A form's
hint is its base's glosses, introduced by what the form is ("past tense of a verb meaning: ...");
the base itself never shows, so the hint tells the meaning without the spelling.
"""

from definitions import MASK, inflected_forms, mask_words, says_something, without_form_notes
from family import Family

# Kinds of form: what introduces the base's gloss, and the part of speech the base needs.
KINDS = {
    "past": ("past tense of a verb meaning: ", "v"),
    "participle": ("past participle of a verb meaning: ", "v"),
    "past or participle": ("past tense and past participle of a verb meaning: ", "v"),
    "present participle": ("present participle of a verb meaning: ", "v"),
    "third person": ("he, she or it form of a verb meaning: ", "v"),
    "plural": ("plural of a noun meaning: ", "n"),
    "comparative": ("comparative of an adjective meaning: ", "a"),
    "superlative": ("superlative of an adjective meaning: ", "a"),
}
_VOWELS = "aeiou"


def _verb_exception_kind(form, others):
    """The kind of an irregular verb form, among the base's other irregular forms."""
    if form.endswith("ing"):
        return "present participle"
    pasts = [other for other in others if not other.endswith(("ing", "s"))]
    if len(pasts) <= 1:
        return "past or participle"
    # written, gone, sung, begun: the participle ends in n or holds the u of the strong verbs.
    participles = [other for other in pasts if other.endswith(("n", "ne"))] or \
        [other for other in pasts if "u" in other]
    return "participle" if form in participles else "past"


def irregular_forms(wordnet):
    """(form, base, kind) of every irregular verb form and plural WordNet lists."""
    found = []
    by_base = {}
    for form, bases in wordnet.exceptions["v"].items():
        for base in bases:
            by_base.setdefault(base, set()).add(form)
    for form, bases in sorted(wordnet.exceptions["v"].items()):
        for base in bases:
            # Was is the one past tense that ends in s.
            if form.endswith("s") and not form.endswith("ss") and form != "was":
                kind = "third person"
            else:
                kind = _verb_exception_kind(form, by_base[base])
            found.append((form, base, kind))
    for form, bases in sorted(wordnet.exceptions["n"].items()):
        found += [(form, base, "plural") for base in bases]
    return found


def _ends_consonant_vowel_consonant(base):
    return (len(base) >= 3 and base[-1] not in _VOWELS + "wxy" and base[-2] in _VOWELS
            and base[-3] not in _VOWELS)


def changed_spellings(base):
    """(form, kind) of the regular forms whose ending changes a letter of the base."""
    forms = []
    if _ends_consonant_vowel_consonant(base):
        doubled = base + base[-1]
        forms += [(doubled + "ed", "past or participle"), (doubled + "ing", "present participle"),
                  (doubled + "er", "comparative"), (doubled + "est", "superlative")]
    if base.endswith("e") and not base.endswith(("ee", "ye", "oe")):
        forms.append((base[:-1] + "ing", "present participle"))
    if base.endswith("y") and len(base) > 2 and base[-2] not in _VOWELS:
        stem = base[:-1]
        forms += [(stem + "ies", "plural"), (stem + "ies", "third person"),
                  (stem + "ied", "past or participle"), (stem + "ier", "comparative"),
                  (stem + "iest", "superlative")]
    return forms


class FormHints:
    """Builds a form's headings from its base entry's headings."""

    def __init__(self, wordnet, known):
        self.wordnet = wordnet
        self.known = known

    def headings(self, form, base, kinds, base_headings, max_glosses):
        """(part of speech, [(gloss, sense key)]) for the form, or [] when nothing fits."""
        forms = inflected_forms(base, self.wordnet) | {form}
        family = Family(form, None, forms, self.wordnet, self.known)
        result = []
        for kind in kinds:
            prefix, pos = KINDS[kind]
            for heading_pos, glosses in base_headings:
                if heading_pos != pos:
                    continue
                shown = []
                for gloss, key in glosses[:max_glosses]:
                    masked = without_form_notes(mask_words(gloss, family))
                    if says_something(masked) and masked.count(MASK) < len(masked.split()):
                        shown.append((prefix + masked, key))
                if shown:
                    result.append((pos, shown))
        return result
