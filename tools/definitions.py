"""Turns WordNet senses into the short definition hints a learner sees while spelling a word."""

import functools
import re

from family import Family
from safety import (is_explicit, is_hidden_by_review, is_killing, is_unfit_word, is_unsafe,
                    kept_words, without_explicit_asides)
from wordnet import POS_HEADINGS, POS_LETTERS

MAX_GLOSSES = 3
MASK = "___"
# A gloss past this length is cut back to its first clause, if that clause says enough.
LONG_GLOSS = 150
SHORT_CLAUSE = 25

_BACKTICK_QUOTE = re.compile(r"`([^`']*)'")
_TOKEN = re.compile(r"[A-Za-z]+")
# Notes about the word's spelling or form rather than its meaning, such as "('___' is an informal
# variant for '___ly')": a bracket that holds a mask or speaks of spelling.
_FORM_NOTE = re.compile(
    r"\s*\((?:[^()]*" + MASK + r"|[^()]*\b(?:variant|spelling|spelt|spelled|plural|singular|"
    r"contraction|abbreviation|short for|form of)\b)[^()]*\)", re.IGNORECASE)
# How a gloss borrowed from the word a word derives from is read: (this word's part of speech,
# the other's) -> the words put before it. An adverb's adjective tells the manner of doing.
BORROWED_PREFIXES = {("r", "a"): "in a way that is ", ("a", "n"): "relating to "}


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


def mask_words(text, family):
    """Hides the word and its family inside a gloss: each whole gloss word that is one of the
    word's forms or shares a root with it becomes the mask. Parts of words are never masked, so
    a mask never touches a letter."""
    def replace(match):
        token = match.group(0)
        return MASK if family.is_form(token) or family.spells_word(token) else token
    return _TOKEN.sub(replace, text)


def without_form_notes(gloss):
    return re.sub(r"\s{2,}", " ", _FORM_NOTE.sub("", gloss)).strip().rstrip(";:,").strip()


class BritishSpelling:
    """Rewrites the American spellings of a gloss into British ones, a whole word at a time.

    `pairs` maps American words to British ones outright; `contextual` maps an American word to
    (British word, "unless" or "when", words of the gloss that decide); any other word that only
    American spelling uses goes through `fallback` (the spelling rules run backwards).
    """

    def __init__(self, pairs, contextual=None, american_only=frozenset(), fallback=None):
        self.pairs = pairs
        self.contextual = contextual or {}
        self.american_only = american_only
        self.fallback = fallback

    def british(self, token, gloss_words):
        lower = token.lower()
        if lower in self.contextual:
            british, mode, deciding = self.contextual[lower]
            return british if (mode == "when") == bool(gloss_words & deciding) else None
        if lower in self.pairs:
            return self.pairs[lower]
        if lower in self.american_only and self.fallback is not None:
            return self.fallback(lower)
        return None

    def rewrite(self, text):
        """The text in British spelling. Names (capitalised words past the first) and quoted
        words keep their spelling: "Pearl Harbor", 'color' as a cited word."""
        gloss_words = {token.lower() for token in _TOKEN.findall(text)}
        quoted = [match.span() for match in _QUOTED.finditer(text)]

        def replace(match):
            token = match.group(0)
            if (token[0].isupper() and match.start() > 0) or any(
                    start <= match.start() < end for start, end in quoted):
                return token
            british = self.british(token, gloss_words)
            if british is None:
                return token
            return british.capitalize() if token[0].isupper() else british
        return _TOKEN.sub(replace, text)


_QUOTED = re.compile(r"'[^']*'")


def to_british(text, british_for_american):
    """The text with each American word of the mapping in its British form."""
    return BritishSpelling(british_for_american).rewrite(text)


# Words that say nothing about a masked word: "make ___", "become ___ or ___", "in a ___ manner",
# "the state or fact of ___", "without a ___".
_LIGHT_WORDS = frozenset({
    "make", "become", "turn", "get", "cause", "the", "and", "for", "with", "being", "have",
    "having", "manner", "way", "state", "fact", "quality", "condition", "act", "process",
    "result", "someone", "person", "one", "something", "thing", "relating", "related",
    "characterised", "characterized", "resembling", "like", "without", "lacking", "full", "who",
    "that", "which", "not", "very", "more", "less", "capable", "able", "done", "made", "using",
    "used", "use", "into", "from", "any", "some", "such", "especially", "are", "being", "its",
    "who", "what", "has", "had", "was", "been", "one's", "oneself", "also", "etc", "degree",
    "kind", "form", "forms", "extent", "being", "all", "part", "pertaining", "marked", "becoming",
})


# A masked gloss needs this many words of content to lead anywhere: "add ___ to" and "grow ___"
# say only that the word is a verb.
MIN_CONTENT_WORDS = 2


def says_something(gloss):
    """Whether a gloss still gives a hint once the word is masked."""
    words = [token for token in _TOKEN.findall(gloss) if len(token) >= 3]
    if MASK in gloss:
        words = [word for word in words if word.lower() not in _LIGHT_WORDS]
        return len(words) >= MIN_CONTENT_WORDS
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
    def __init__(self, wordnet, british_spelling, known):
        self.wordnet = wordnet
        self.british_spelling = british_spelling
        self.known = known

    @functools.lru_cache(maxsize=None)
    def is_unsafe(self, synset):
        return is_unsafe(synset, self.wordnet)

    @functools.lru_cache(maxsize=None)
    def is_explicit(self, synset):
        return is_explicit(synset, self.wordnet)

    @functools.lru_cache(maxsize=None)
    def is_killing(self, synset):
        return is_killing(synset, self.wordnet)

    def hint(self, gloss, family):
        """The gloss as the learner may read it, or None when it would give the word away."""
        text = self.british_spelling.rewrite(without_explicit_asides(clean_gloss(gloss)))
        masked = without_form_notes(mask_words(text, family))
        return masked if masked and says_something(masked) else None

    def senses(self, word, american, names=False):
        """(headings, blocked): headings are (part of speech, [(gloss, sense key)]) in the order
        shown, every fit gloss of each (a list shows the first MAX_GLOSSES); blocked when the
        word's commonest sense is unfit to show. With `names`, senses where the word is a name
        count too (February).

        A sense key names the WordNet synset a gloss came from, so that two words can be told
        apart by the senses they share. A word none of whose own glosses can be shown borrows
        the glosses of the word it derives from (freely from free).
        """
        if is_unfit_word(word):
            return [], True
        lemmas = {word} | ({american} if american else set())
        frequency_lemma = american if american and self.wordnet.is_lemma(american) else word
        headings = []
        for rank, pos in enumerate(POS_LETTERS):
            senses = [s for s in ordered_senses(self.wordnet, word, american, pos)
                      if names or not _only_capitalised(s, lemmas)]
            if senses:
                counts = [self.wordnet.sense_count(frequency_lemma, s) for s in senses]
                headings.append((-sum(counts), -len(senses), rank, pos, senses, counts))
        if not headings:
            return [], False
        headings.sort(key=lambda heading: heading[:3])
        commonest = max(((count, -i, -j, senses[j])
                         for i, (_, _, _, _, senses, counts) in enumerate(headings)
                         for j, count in enumerate(counts)), key=lambda c: c[:3])[3]
        if any(count for *_, counts in headings for count in counts):
            blocked = self.is_explicit(commonest)
        else:
            # Without frequencies, the first sense of the first heading is the likeliest one
            # (kinky, erection).
            blocked = self.is_explicit(headings[0][4][0])
        if blocked and word not in kept_words():
            return [], True
        fit = [(pos, [s for s in senses if not self.is_unsafe(s)
                      and not is_hidden_by_review(word, s.gloss)])
               for _, _, _, pos, senses, _ in headings]
        # A way of killing shows only where the word means nothing else (strangle, behead).
        if any(not self.is_killing(s) for _, senses in fit for s in senses):
            fit = [(pos, [s for s in senses if not self.is_killing(s)]) for pos, senses in fit]
        headings = [heading for heading, (_, senses) in zip(headings, fit) if senses]
        fit = [(pos, senses) for pos, senses in fit if senses]
        forms = set()
        for lemma in lemmas:
            forms |= inflected_forms(lemma, self.wordnet)
        family = Family(word, american, forms, self.wordnet, self.known)
        result = self._glosses([(pos, [(s, "") for s in senses]) for pos, senses in fit], family)
        if not result:
            result = self._glosses(self._borrowed(word, headings), family)
        if not result:
            result = self._nearest(fit, family)
        return result, False

    def _nearest(self, fit, family):
        """For a word none of whose glosses can be shown: its commonest senses told by another
        word for them ("another word for rubber"), a word WordNet calls similar ("much the same
        as present") or what they are a kind of ("a kind of implement"), where that word does not
        spell this one."""
        result = []
        for pos, senses in fit:
            glosses = []
            for synset in senses[:MAX_GLOSSES]:
                others = [written for written, *_ in synset.words
                          if not family.is_form(written) and not any(
                              family.is_form(part) or family.spells_word(part)
                              for part in _TOKEN.findall(written))]
                similar = [written for symbol, offset, target_pos, *_ in synset.pointers
                           if symbol in ("&", "^")
                           for written, *_ in self.wordnet.synsets[target_pos][offset].words[:1]
                           if not any(family.is_form(part) or family.spells_word(part)
                                      for part in _TOKEN.findall(written))]
                if others:
                    gloss = "another word for " + " or ".join(others[:2])
                elif similar:
                    gloss = "much the same as " + " or ".join(similar[:2])
                else:
                    kinds = [written for kind_pos, offset in synset.hypernyms
                             for written, *_ in self.wordnet.synsets[kind_pos][offset].words[:1]
                             if not any(family.is_form(part) or family.spells_word(part)
                                        for part in _TOKEN.findall(written))]
                    if not kinds:
                        continue
                    gloss = ("a kind of " if pos == "n" else "a way to ") + kinds[0]
                gloss = self.british_spelling.rewrite(gloss)
                if gloss not in (text for text, _ in glosses):
                    glosses.append((gloss, (synset.pos, synset.offset)))
            if glosses:
                result.append((pos, glosses))
        return result

    def _glosses(self, headings, family):
        result = []
        for pos, senses in headings:
            glosses = []
            for synset, prefix in senses:
                if self.is_unsafe(synset):
                    continue
                gloss = self.hint(synset.gloss, family)
                if gloss is None:
                    continue
                gloss = prefix + gloss
                if gloss not in (text for text, _ in glosses):
                    glosses.append((gloss, (synset.pos, synset.offset)))
            if glosses:
                result.append((pos, glosses))
        return result

    def _borrowed(self, word, headings):
        """The senses of the words this one derives from, under this word's own headings."""
        borrowed = []
        for _, _, _, pos, senses, _ in headings:
            targets = []
            for synset in senses:
                numbers = {i + 1 for i, (written, *_) in enumerate(synset.words)
                           if written.lower() == word}
                for symbol, target, target_pos, source, _ in synset.pointers:
                    if symbol == "\\" and (not source or source in numbers):
                        base = self.wordnet.synsets[target_pos][target]
                        prefix = BORROWED_PREFIXES.get((pos, target_pos), "")
                        if (base, prefix) not in targets:
                            targets.append((base, prefix))
            if targets:
                borrowed.append((pos, targets))
        return borrowed
