/*
 * Keeps the wording of the interface as compile-time constants in one namespace. The constants are
 * inline, so many sources can include them and still share one definition of each. The views point
 * at string literals, which live as long as the program, so they can be copied and kept freely.
 * SORTING_OPTIONS and SPELLING_TIPS are built from constants that must be declared above them.
 * Some texts hold emoji, arrows or curly quotes, so size() counts bytes rather than visible
 * characters.
 */
#pragma once

#include <array>
#include <string_view>

// Every fixed text the learner sees, by key. "{}" is a placeholder the screen fills in.
namespace strings {

// Buttons and short labels
inline constexpr std::string_view BACK_BUTTON_TEXT = "Back";
inline constexpr std::string_view BACK_TO_MAIN_BTN_TEXT = "Back to main";
inline constexpr std::string_view CONTINUE_LEARNING = "Continue Learning";
inline constexpr std::string_view START_LEARNING = "Start Learning";
inline constexpr std::string_view CREATE_USER = "Create user";
inline constexpr std::string_view CREATE_NEW = "Create new";
inline constexpr std::string_view FINISH = "Finish";
inline constexpr std::string_view CLOSE = "Close app";
inline constexpr std::string_view CHECK = "Check";
inline constexpr std::string_view BACK_TO_LEARNING = "Back to learning";
inline constexpr std::string_view SHOW_VOCAB = "Show or edit my Vocabulary";
inline constexpr std::string_view BUG_REPORT = "Report a bug";
inline constexpr std::string_view SAVE = "Save";
inline constexpr std::string_view CANCEL = "Cancel";
inline constexpr std::string_view DELETE = "Delete";
// DOUBLE_SPELLING_HINT quotes this label word for word, so the two have to change together.
inline constexpr std::string_view STRICT_SPELLING = "Strict spelling";

// Welcome and main page
inline constexpr std::string_view WELCOME_PAGE_TITLE = "Welcome to the Quillby!";
// The compiler joins neighbouring literals with nothing between them, so a piece that runs on ends
// with its own space. The "\n" that ends a paragraph and the "\n" on a line of its own together
// make one blank line.
inline constexpr std::string_view WELCOME_PAGE_TEXT
    = "Quillby is designed to help you improve your spelling skills. It says a word out loud, "
      "you type what you heard, and Quillby tells you at once whether you spelled it right.\n"
      "\n"
      "To optimize your learning experience, every word you practise joins your personal "
      "vocabulary, and Quillby asks you those words more often than the others until you’ve "
      "mastered them.\n"
      "\n"
      "As you consistently spell a word correctly, it moves on to your learned words. If some "
      "words give you trouble, add them to your vocabulary by hand so they get the extra "
      "attention they deserve.";
// Needs its placeholder filled before it is shown, or the braces appear in the title.
inline constexpr std::string_view MAIN_PAGE_TITLE = "Welcome back! {}";
// The size is written out: a tenth entry without a new size does not compile, while a removed one
// would leave an empty view at the end. An entry has to be used whole, since "☺️" is a symbol
// followed by a variation selector, two code points for one picture.
inline constexpr std::array<std::string_view, 9> GREETING_EMOJI
    = {"😎", "🥰", "🤩", "😺", "🙂", "🥹", "☺️", "🤓", "😸"};
inline constexpr std::string_view CHANGE_USER = "Change user";
inline constexpr std::string_view PROFILE_BTN = "Go to my profile";

// Profiles
inline constexpr std::string_view REGISTRATION_TITLE = "Create new user";
inline constexpr std::string_view EDIT_PROFILE_TITLE = "Edit profile";
inline constexpr std::string_view USERNAME_FIELD_TITLE = "Name:";
inline constexpr std::string_view AVATARS_TITLE = "Choose your avatar:";
// SpellChecker applies this only to a word drawn with a variant mark; for other words either
// spelling counts even with the setting on.
inline constexpr std::string_view STRICT_SPELLING_HINT
    = "If selected, you'll be asked to spell specifically British or American variant.";
inline constexpr std::string_view CHANGE_USER_TITLE = "Choose your user or create a new one";

// Practice page
inline constexpr std::string_view PRACTICE_PAGE_TITLE = "Practice";
// Names the button by its label, so it depends on the text of CHECK.
inline constexpr std::string_view SPELLCHECK_HINT
    = "To check words' spelling click Check button or use Enter";
inline constexpr std::string_view ENTRY_FIELD_PLACEHOLDER_TEXT = "Enter the word";
inline constexpr std::string_view HISTORY_HEADER = "History";
inline constexpr std::string_view SHOW_DEFINITION = "Show definition";
// "The button" is the one labelled by SHOW_DEFINITION; a change from a button to another control
// would make this hint wrong.
inline constexpr std::string_view DEFINITION_HINT = "Click the button to see the word's definition";
inline constexpr std::string_view DEFINITION_HEADER = "Word's definition:";
inline constexpr std::string_view NO_DEFINITION_FOUND = "Sorry, no definition found ☹️";
// The same words as TIMES_TO_SPELL under a second key. Changing one leaves the other as it was, so
// a new wording has to be made in both, and in the two sorting labels that begin with it.
inline constexpr std::string_view TIMES_TO_SPELL_HEADER = "Times to spell";
inline constexpr std::string_view STATUS_HEADER = "Status";
inline constexpr std::string_view BRITISH_SPELLING = "British spelling";
inline constexpr std::string_view AMERICAN_SPELLING = "American spelling";

// Profile page and statistics
inline constexpr std::string_view PROFILE_PAGE_TITLE = "My profile";
inline constexpr std::string_view OVERALL_STATISTICS = "Overall Statistics";
inline constexpr std::string_view SESSION_STATISTICS = "Session Statistics";

// Vocabulary page
inline constexpr std::string_view VOCABULARY = "Vocabulary";
inline constexpr std::string_view SEARCH_PLACEHOLDER = "Search word";
inline constexpr std::string_view CLEAR_BTN = "Clear";
inline constexpr std::string_view ADD_WORDS_HEADER = "Add words to your vocabulary";
inline constexpr std::string_view ADD_WORDS_HINT = "Do you have a word you want to practice "
                                                   "spelling? No problem! Add it to your "
                                                   "vocabulary.";
inline constexpr std::string_view ADD_WORD = "Add a new word";
inline constexpr std::string_view ADD = "Add";
inline constexpr std::string_view SORT_BY = "Sort by:";
inline constexpr std::string_view SELECT_ALL = "Select all";
inline constexpr std::string_view TIMES_TO_SPELL = "Times to spell";
// The line break is part of the text and splits the tooltip into two lines, so the second piece
// starts without a space.
inline constexpr std::string_view TIMES_TO_SPELL_TOOLTIP
    = "The number of times you need to spell a word correctly\nfor it to be considered learned";
// Heading for EMPTY_VOCAB_TEXT. It speaks of a vocabulary with no words at all, unlike NOT_FOUND,
// which is about one word.
inline constexpr std::string_view EMPTY_VOCAB_HEADER
    = "You don't have any words in your vocabulary yet";
inline constexpr std::string_view EMPTY_VOCAB_TEXT = "Start practicing spelling and words will "
                                                     "automatically appear here. You can also add "
                                                     "them manually.";
// The escaped quotes are shown around the filled-in word: with "colour" it reads: The word
// "colour" was not found.
inline constexpr std::string_view NOT_FOUND = "The word \"{}\" was not found";
inline constexpr std::string_view AZ = "A→Z";
inline constexpr std::string_view ZA = "Z→A";
// The triangle shows the direction: pointing down for descending, up for ascending in the next
// label.
inline constexpr std::string_view TIMES_TO_SPELL_DESC = "Times to spell ▼";
inline constexpr std::string_view TIMES_TO_SPELL_ASC = "Times to spell ▲";
// Lists the labels at positions 0 to 3. Views compare by their characters, so an entry equals its
// constant, and the four texts must stay different for a chosen label to tell which order is
// meant.
inline constexpr std::array<std::string_view, 4> SORTING_OPTIONS
    = {AZ, ZA, TIMES_TO_SPELL_DESC, TIMES_TO_SPELL_ASC};
inline constexpr std::string_view DOUBLE_SPELLING_BTN = "Add a word with double spelling";
// Besides quoting the label of STRICT_SPELLING, it says "the button below", so it only makes sense
// placed above the button it speaks of.
inline constexpr std::string_view DOUBLE_SPELLING_HINT
    = "If you want to add different spelling of the same word (British and American) to train "
      "with \"Strict spelling\" setting use the button below.";
// "This setting" is not named here, so the hint has to be shown next to its switch,
// ONLY_VOCAB_SWITCH.
inline constexpr std::string_view ONLY_VOCAB_HINT = "Use this setting if you want to practice "
                                                    "spelling the words only from your vocabulary.";
inline constexpr std::string_view VOCAB_TUTORIAL_TEXT
    = "Your vocabulary consists of words you manually add, as well as words automatically "
      "included based on your learning sessions. You are asked to spell words from your "
      "vocabulary more often than others.";
inline constexpr std::string_view ONLY_VOCAB_SWITCH = "Vocabulary only";

// Statistic captions
inline constexpr std::string_view ATTEMPTS = "Attempts";
// A caption for a statistic, as is INCORRECTLY; the feedback on a single answer has its own texts,
// CORRECT and INCORRECT.
inline constexpr std::string_view CORRECTLY = "Correctly";
inline constexpr std::string_view LEARNED_WORDS = "Learned words";
inline constexpr std::string_view TO_LEARN = "To learn";
inline constexpr std::string_view NEW_WORDS = "New words";
inline constexpr std::string_view INCORRECTLY = "Incorrectly";

// Answer feedback
inline constexpr std::string_view CORRECT = "Correct";
// Ends with an exclamation mark while CORRECT has none, so code that compares should use the
// constant rather than retype the word.
inline constexpr std::string_view INCORRECT = "Incorrect!";
// Not an empty string despite its key: it holds a prompt to the learner, so testing it with
// empty() gives false.
inline constexpr std::string_view EMPTY = "First, listen to the word";

// Spelling tips, shown only through SPELLING_TIPS
inline constexpr std::string_view listen
    = "Pay attention to word pronunciations: listen closely to how a word sounds before you "
      "start typing, and play it again if you are not sure.";
inline constexpr std::string_view parts
    = "Break it down: split a difficult word into syllables or smaller parts and spell them one "
      "at a time.";
inline constexpr std::string_view silent
    = "Mind the silent letters: many English words carry letters you never hear, like the k in "
      "knee or the b in thumb. Notice where they hide.";
inline constexpr std::string_view mnemonic
    = "Create memory aids such as acronyms, rhymes or vivid pictures for tricky spellings. A "
      "silly sentence often sticks better than a rule.";
inline constexpr std::string_view practice
    = "Practice regularly: a few minutes every day work better than one long session a week. "
      "Review your vocabulary often.";
inline constexpr std::string_view context
    = "Contextualize words: learn what a word means and how it is used in a sentence. Meaning "
      "makes a spelling easier to remember.";
inline constexpr std::string_view proofread
    = "When writing, make it a habit to proofread your text. Look for the mistakes you make "
      "again and again, and practise those words.";
// A tip of its own and not a continuation of `proofread`: both are separate entries in
// SPELLING_TIPS, so each has to make sense without the other. The same goes for `motivation` and
// `motivation2`.
inline constexpr std::string_view proofread2
    = "It's helpful to read your writing aloud. Hearing your words often reveals mistakes your "
      "eyes skipped over.";
inline constexpr std::string_view motivation
    = "Learning spelling takes time and practice. Stay motivated, set yourself small goals and "
      "celebrate every bit of progress.";
inline constexpr std::string_view motivation2
    = "Don't get discouraged by occasional mistakes. Every error shows you what to practise "
      "next.";
inline constexpr std::string_view keep
    = "Remember, developing strong spelling skills is a gradual process. Keep practising and "
      "you will see steady improvement.";
// Mentions the button of BUG_REPORT and its place on the page, so it has to follow a change of
// either. The escaped quotes are part of the shown text.
inline constexpr std::string_view bug
    = "Found a bug? Or a word that should never be asked? Tell us with the \"report a bug "
      "button\" at the bottom of the page.";
// POSIX has a function of the same name; the namespace keeps them apart, which a using-directive
// for `strings` would undo.
inline constexpr std::string_view read
    = "Reading a wide variety of books, articles and stories shows you words in use again and "
      "again, so you absorb their spelling patterns without even trying.";
inline constexpr std::string_view syllables
    = "When encountering a long or complex word, spell it syllable by syllable and say each "
      "part quietly as you type it.";
inline constexpr std::string_view phonetics
    = "English spelling can be inconsistent, but many sounds follow common patterns. Learning "
      "basic sound-to-letter rules helps you make a good guess when you are unsure.";
// A new tip must be declared above, added here and counted in the size; one that is only declared
// is not shown. The size matches the 15 names listed. If a name is removed and the size stays, the
// last entry becomes an empty view, which would appear as a blank tip.
inline constexpr std::array<std::string_view, 15> SPELLING_TIPS
    = {listen,     parts,       silent, mnemonic, practice, context,   proofread, proofread2,
       motivation, motivation2, keep,   bug,      read,     syllables, phonetics};

} // namespace strings
