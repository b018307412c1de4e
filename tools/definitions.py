"""Turns WordNet senses into the short definition hints a learner sees while spelling a word."""

import re

from wordnet import POS_HEADINGS, POS_LETTERS

MAX_GLOSSES = 3
MASK = "___"
# A gloss past this length is cut back to its first clause, if that clause says enough.
LONG_GLOSS = 150
SHORT_CLAUSE = 25

# Usage domains WordNet files slurs, obscenities and disparaging words under.
OFFENSIVE_DOMAINS = frozenset({
    6717170,  # disparagement, derogation
    6718862,  # ethnic slur
    7124340,  # obscenity, vulgarism
})
_OFFENSIVE_GLOSS = re.compile(
    r"\b(offensive|obscene|vulgar|disparaging|derogatory) (term|terms|name|word|slang|reference)\b"
    r"|\bethnic slur\b|\bregarded as offensive\b",
    re.IGNORECASE,
)
_BACKTICK_QUOTE = re.compile(r"`([^`']*)'")
_TOKEN = re.compile(r"[A-Za-z]+")
_MASKED_TOKEN = re.compile(r"[A-Za-z]*" + MASK + r"[A-Za-z]*")


def is_offensive(synset):
    return (bool(synset.usage_domains & OFFENSIVE_DOMAINS)
            or bool(_OFFENSIVE_GLOSS.search(synset.gloss)))


def clean_gloss(gloss):
    """The definition part of a WordNet gloss, without its example sentences.

    A gloss is its definition clauses, then quoted examples, all joined by "; ". Some examples
    lack a quotation mark, so any clause holding one ends the definition.
    """
    clauses = []
    for clause in gloss.split("; "):
        if '"' in clause:
            # A few examples follow a colon instead: 'by physical means :"She forced him"'.
            head = clause.split('"')[0].rstrip()
            if head.endswith(":"):
                clauses.append(head.rstrip(": "))
            break
        clauses.append(clause.strip())
    text = "; ".join(clause for clause in clauses if clause)
    text = _BACKTICK_QUOTE.sub(r"'\1'", text)
    text = text.strip().rstrip(";:,").strip()
    if len(text) > LONG_GLOSS:
        first_clause = text.split("; ")[0].strip()
        if len(first_clause) >= SHORT_CLAUSE:
            text = first_clause
    return text


def inflected_forms(word, wordnet):
    """The word with every inflection it may take, regular or listed as irregular."""
    forms = {word, word + "s", word + "es", word + "ed", word + "d", word + "ing", word + "er",
             word + "est", word + "r", word + "st", word + "'s"}
    if word.endswith("y"):
        stem = word[:-1]
        forms |= {stem + "ies", stem + "ied", stem + "ier", stem + "iest"}
    if word.endswith("e"):
        forms.add(word[:-1] + "ing")
    if word.endswith("ie"):
        forms.add(word[:-2] + "ying")
    if len(word) > 2 and word[-1] not in "aeiouwxy" and word[-2] in "aeiou":
        doubled = word + word[-1]
        forms |= {doubled + "ed", doubled + "ing", doubled + "er", doubled + "est"}
    forms |= wordnet.inflections_of(word)
    return forms


def mask_words(text, forms, stems):
    """Hides the word inside a gloss.

    Whole words that are one of forms become the mask; so do the stems (the headword and its
    American form) where they begin a longer word (childish -> ___ish) or end a compound of at
    least four more letters (saltwater -> salt___), but not where they merely end another word
    (mother, another, confront).
    """
    def replace(match):
        token = match.group(0)
        lower = token.lower()
        if lower in forms:
            return MASK
        for stem in stems:
            if lower.startswith(stem):
                return MASK + token[len(stem):]
            if lower.endswith(stem) and len(lower) - len(stem) >= 4:
                return token[: -len(stem)] + MASK
        return token
    return _TOKEN.sub(replace, text)


def to_british(text, british_for_american):
    def replace(match):
        token = match.group(0)
        british = british_for_american.get(token.lower())
        if british is None:
            return token
        return british.capitalize() if token[0].isupper() else british
    return _TOKEN.sub(replace, text)


# Words that say nothing about a masked word: "make ___", "become ___ or ___".
_LIGHT_WORDS = frozenset({"make", "become", "turn", "get", "cause", "the", "and", "for", "with",
                          "being", "have", "having"})


def says_something(gloss):
    """Whether a gloss still gives a hint once the word is masked."""
    words = [token for token in _TOKEN.findall(_MASKED_TOKEN.sub(" ", gloss)) if len(token) >= 3]
    if MASK in gloss:
        words = [word for word in words if word.lower() not in _LIGHT_WORDS]
    return bool(words)


def _written_forms(synset, lemmas):
    return [word for word, *_ in synset.words if word.lower() in lemmas]


def _only_capitalised(synset, lemmas):
    """True for senses such as March the month, where the word is a name, not a common word."""
    forms = _written_forms(synset, lemmas)
    return bool(forms) and all(form != form.lower() for form in forms)


def ordered_senses(wordnet, word, american, pos):
    """Senses of the word in one part of speech, in the frequency order WordNet knows best.

    WordNet tags frequencies only for the American lemma of a pair, so its order leads and the
    British lemma's own senses that the American one lacks follow. A British word WordNet lacks
    altogether (many -ise verbs) takes the American word's senses.
    """
    own = wordnet.index[pos].get(word, [])
    if not own and wordnet.is_lemma(word):
        # WordNet knows the British word, just not in this part of speech: practise is no noun.
        return []
    borrowed = wordnet.index[pos].get(american, []) if american else []
    if borrowed:
        own_set = set(own)
        order = [o for o in borrowed if not own or o in own_set]
        order += [o for o in own if o not in set(borrowed)]
    else:
        order = own
    return [wordnet.synsets[pos][offset] for offset in order]


class Definer:
    def __init__(self, wordnet, british_for_american):
        self.wordnet = wordnet
        self.british_for_american = british_for_american

    def definitions(self, word, american):
        """(definitions or None, whether the word's commonest sense is offensive)."""
        lemmas = {word} | ({american} if american else set())
        frequency_lemma = american if american and self.wordnet.is_lemma(american) else word
        headings = []
        for rank, pos in enumerate(POS_LETTERS):
            senses = [s for s in ordered_senses(self.wordnet, word, american, pos)
                      if not _only_capitalised(s, lemmas)]
            if senses:
                counts = [self.wordnet.sense_count(frequency_lemma, s) for s in senses]
                headings.append((-sum(counts), -len(senses), rank, pos, senses, counts))
        if not headings:
            return None, False
        headings.sort(key=lambda heading: heading[:3])
        commonest = max(((count, -i, -j, senses[j])
                         for i, (_, _, _, _, senses, counts) in enumerate(headings)
                         for j, count in enumerate(counts)), key=lambda c: c[:3])[3]
        if any(count for *_, counts in headings for count in counts):
            offensive = is_offensive(commonest)
        else:
            # Without frequencies the first sense of a heading is no more likely than the rest:
            # drop the word only when every heading leads with an offensive sense.
            offensive = all(is_offensive(senses[0]) for *_, senses, _ in headings)
        if offensive:
            return None, True
        forms = set()
        for lemma in lemmas:
            forms |= inflected_forms(lemma, self.wordnet)
        result = {}
        for _, _, _, pos, senses, _ in headings:
            glosses = []
            for synset in senses:
                if is_offensive(synset):
                    continue
                gloss = to_british(clean_gloss(synset.gloss), self.british_for_american)
                gloss = mask_words(gloss, forms, sorted(lemmas))
                if gloss and says_something(gloss) and gloss not in glosses:
                    glosses.append(gloss)
                if len(glosses) == MAX_GLOSSES:
                    break
            if glosses:
                result[POS_HEADINGS[pos]] = glosses
        return (result or None), False
