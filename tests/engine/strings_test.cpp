/*
 * Compares the program's texts with a second copy kept here, so that a change to a text has to be
 * made on purpose in both places. Fixed labels, hints and emoji are listed in one table and must
 * match completely. For the long welcome text and the spelling tips the tests check less: how each
 * part begins, in which order the parts come and how they are divided into paragraphs. Nothing is
 * formatted or displayed; the constants are read as they stand, and the two tests share no state.
 */
#include "core/strings.h"

#include <algorithm>
#include <gtest/gtest.h>

using std::string_view;

// Expected texts spell every character outside ASCII by its code point, so a look-alike emoji
// or a missing variation selector in the table shows up here.
TEST(Strings, EveryTextIsExactlyAsListed)
{
    // One row per text. A text is covered only by having a row, so a new constant needs a new one.
    // Placeholders are compared unfilled, as in "Welcome back! {}". Rows with an index also fix
    // the order within an array: the four sorting options repeat the texts of AZ, ZA,
    // TIMES_TO_SPELL_DESC and TIMES_TO_SPELL_ASC in exactly that sequence.
    const struct
    {
        // Names the constant in the failure message and takes no part in the comparison, so it has
        // to be kept in step with the next field by hand.
        string_view key;
        string_view actual;
        string_view expected;
    } table[] = {
        {"BACK_BUTTON_TEXT", strings::BACK_BUTTON_TEXT, "Back"},
        {"BACK_TO_MAIN_BTN_TEXT", strings::BACK_TO_MAIN_BTN_TEXT, "Back to main"},
        {"CONTINUE_LEARNING", strings::CONTINUE_LEARNING, "Continue Learning"},
        {"START_LEARNING", strings::START_LEARNING, "Start Learning"},
        {"CREATE_USER", strings::CREATE_USER, "Create user"},
        {"CREATE_NEW", strings::CREATE_NEW, "Create new"},
        {"FINISH", strings::FINISH, "Finish"},
        {"CLOSE", strings::CLOSE, "Close app"},
        {"CHECK", strings::CHECK, "Check"},
        {"BACK_TO_LEARNING", strings::BACK_TO_LEARNING, "Back to learning"},
        {"SHOW_VOCAB", strings::SHOW_VOCAB, "Show or edit my Vocabulary"},
        {"BUG_REPORT", strings::BUG_REPORT, "Report a bug"},
        {"SAVE", strings::SAVE, "Save"},
        {"CANCEL", strings::CANCEL, "Cancel"},
        {"DELETE", strings::DELETE, "Delete"},
        {"STRICT_SPELLING", strings::STRICT_SPELLING, "Strict spelling"},
        {"WELCOME_PAGE_TITLE", strings::WELCOME_PAGE_TITLE, "Welcome to the Quillby!"},
        {"MAIN_PAGE_TITLE", strings::MAIN_PAGE_TITLE, "Welcome back! {}"},
        {"CHANGE_USER", strings::CHANGE_USER, "Change user"},
        {"PROFILE_BTN", strings::PROFILE_BTN, "Go to my profile"},
        {"REGISTRATION_TITLE", strings::REGISTRATION_TITLE, "Create new user"},
        {"EDIT_PROFILE_TITLE", strings::EDIT_PROFILE_TITLE, "Edit profile"},
        {"USERNAME_FIELD_TITLE", strings::USERNAME_FIELD_TITLE, "Name:"},
        {"AVATARS_TITLE", strings::AVATARS_TITLE, "Choose your avatar:"},
        {"STRICT_SPELLING_HINT", strings::STRICT_SPELLING_HINT,
         "If selected, you'll be asked to spell specifically British or American variant."},
        {"CHANGE_USER_TITLE", strings::CHANGE_USER_TITLE, "Choose your user or create a new one"},
        {"PRACTICE_PAGE_TITLE", strings::PRACTICE_PAGE_TITLE, "Practice"},
        {"SPELLCHECK_HINT", strings::SPELLCHECK_HINT,
         "To check words' spelling click Check button or use Enter"},
        {"ENTRY_FIELD_PLACEHOLDER_TEXT", strings::ENTRY_FIELD_PLACEHOLDER_TEXT, "Enter the word"},
        {"HISTORY_HEADER", strings::HISTORY_HEADER, "History"},
        {"SHOW_DEFINITION", strings::SHOW_DEFINITION, "Show definition"},
        {"DEFINITION_HINT", strings::DEFINITION_HINT,
         "Click the button to see the word's definition"},
        {"DEFINITION_HEADER", strings::DEFINITION_HEADER, "Word's definition:"},
        {"NO_DEFINITION_FOUND", strings::NO_DEFINITION_FOUND,
         "Sorry, no definition found \u2639\uFE0F"},
        {"TIMES_TO_SPELL_HEADER", strings::TIMES_TO_SPELL_HEADER, "Times to spell"},
        {"STATUS_HEADER", strings::STATUS_HEADER, "Status"},
        {"BRITISH_SPELLING", strings::BRITISH_SPELLING, "British spelling"},
        {"AMERICAN_SPELLING", strings::AMERICAN_SPELLING, "American spelling"},
        {"PROFILE_PAGE_TITLE", strings::PROFILE_PAGE_TITLE, "My profile"},
        {"OVERALL_STATISTICS", strings::OVERALL_STATISTICS, "Overall Statistics"},
        {"SESSION_STATISTICS", strings::SESSION_STATISTICS, "Session Statistics"},
        {"VOCABULARY", strings::VOCABULARY, "Vocabulary"},
        {"SEARCH_PLACEHOLDER", strings::SEARCH_PLACEHOLDER, "Search word"},
        {"CLEAR_BTN", strings::CLEAR_BTN, "Clear"},
        {"ADD_WORDS_HEADER", strings::ADD_WORDS_HEADER, "Add words to your vocabulary"},
        {"ADD_WORDS_HINT", strings::ADD_WORDS_HINT,
         "Do you have a word you want to practice spelling? No problem! Add it to your "
         "vocabulary."},
        {"ADD_WORD", strings::ADD_WORD, "Add a new word"},
        {"ADD", strings::ADD, "Add"},
        {"SORT_BY", strings::SORT_BY, "Sort by:"},
        {"SELECT_ALL", strings::SELECT_ALL, "Select all"},
        {"TIMES_TO_SPELL", strings::TIMES_TO_SPELL, "Times to spell"},
        {"TIMES_TO_SPELL_TOOLTIP", strings::TIMES_TO_SPELL_TOOLTIP,
         "The number of times you need to spell a word correctly\nfor it to be considered "
         "learned"},
        {"EMPTY_VOCAB_HEADER", strings::EMPTY_VOCAB_HEADER,
         "You don't have any words in your vocabulary yet"},
        {"EMPTY_VOCAB_TEXT", strings::EMPTY_VOCAB_TEXT,
         "Start practicing spelling and words will automatically appear here. You can also add "
         "them manually."},
        {"NOT_FOUND", strings::NOT_FOUND, "The word \"{}\" was not found"},
        {"AZ", strings::AZ, "A\u2192Z"},
        {"ZA", strings::ZA, "Z\u2192A"},
        {"TIMES_TO_SPELL_DESC", strings::TIMES_TO_SPELL_DESC, "Times to spell \u25BC"},
        {"TIMES_TO_SPELL_ASC", strings::TIMES_TO_SPELL_ASC, "Times to spell \u25B2"},
        {"SORTING_OPTIONS[0]", strings::SORTING_OPTIONS[0], "A\u2192Z"},
        {"SORTING_OPTIONS[1]", strings::SORTING_OPTIONS[1], "Z\u2192A"},
        {"SORTING_OPTIONS[2]", strings::SORTING_OPTIONS[2], "Times to spell \u25BC"},
        {"SORTING_OPTIONS[3]", strings::SORTING_OPTIONS[3], "Times to spell \u25B2"},
        {"DOUBLE_SPELLING_BTN", strings::DOUBLE_SPELLING_BTN, "Add a word with double spelling"},
        {"DOUBLE_SPELLING_HINT", strings::DOUBLE_SPELLING_HINT,
         "If you want to add different spelling of the same word (British and American) to train "
         "with \"Strict spelling\" setting use the button below."},
        {"ONLY_VOCAB_HINT", strings::ONLY_VOCAB_HINT,
         "Use this setting if you want to practice spelling the words only from your "
         "vocabulary."},
        {"VOCAB_TUTORIAL_TEXT", strings::VOCAB_TUTORIAL_TEXT,
         "Your vocabulary consists of words you manually add, as well as words automatically "
         "included based on your learning sessions. You are asked to spell words from your "
         "vocabulary more often than others."},
        {"ONLY_VOCAB_SWITCH", strings::ONLY_VOCAB_SWITCH, "Vocabulary only"},
        {"ATTEMPTS", strings::ATTEMPTS, "Attempts"},
        {"CORRECTLY", strings::CORRECTLY, "Correctly"},
        {"LEARNED_WORDS", strings::LEARNED_WORDS, "Learned words"},
        {"TO_LEARN", strings::TO_LEARN, "To learn"},
        {"NEW_WORDS", strings::NEW_WORDS, "New words"},
        {"INCORRECTLY", strings::INCORRECTLY, "Incorrectly"},
        {"CORRECT", strings::CORRECT, "Correct"},
        {"INCORRECT", strings::INCORRECT, "Incorrect!"},
        {"EMPTY", strings::EMPTY, "First, listen to the word"},
        {"GREETING_EMOJI[0]", strings::GREETING_EMOJI[0], "\U0001F60E"},
        {"GREETING_EMOJI[1]", strings::GREETING_EMOJI[1], "\U0001F970"},
        {"GREETING_EMOJI[2]", strings::GREETING_EMOJI[2], "\U0001F929"},
        {"GREETING_EMOJI[3]", strings::GREETING_EMOJI[3], "\U0001F63A"},
        {"GREETING_EMOJI[4]", strings::GREETING_EMOJI[4], "\U0001F642"},
        {"GREETING_EMOJI[5]", strings::GREETING_EMOJI[5], "\U0001F979"},
        {"GREETING_EMOJI[6]", strings::GREETING_EMOJI[6], "\u263A\uFE0F"},
        {"GREETING_EMOJI[7]", strings::GREETING_EMOJI[7], "\U0001F913"},
        {"GREETING_EMOJI[8]", strings::GREETING_EMOJI[8], "\U0001F638"},
    };
    // Contents and length are both compared, so a single trailing space fails. EXPECT lets the
    // loop go on after a mismatch, and one run reports each row that differs.
    for (const auto& row : table)
        EXPECT_EQ(row.actual, row.expected) << row.key;
}

// The wording of the welcome text and the tips is free; their openings, order and shape are not.
TEST(Strings, WelcomeTextAndTipsKeepTheirOpeningsAndShape)
{
    const std::string welcome {strings::WELCOME_PAGE_TEXT};
    // Paragraphs are separated by an empty line, which is two line breaks in a row; the position
    // found is that of the first of the two.
    const auto first_break = welcome.find("\n\n");
    // Starting 2 further on skips the pair just found. If there was no first pair, npos + 2 wraps
    // to 1 and this search finds nothing either, so the one check below covers both breaks.
    const auto second_break = welcome.find("\n\n", first_break + 2);
    ASSERT_NE(second_break, std::string::npos);
    // Two breaks of two characters each make 4. A fifth would mean another paragraph or a line
    // broken inside one.
    EXPECT_EQ(std::count(welcome.begin(), welcome.end(), '\n'), 4) << "three paragraphs";
    EXPECT_TRUE(
        welcome.starts_with("Quillby is designed to help you improve your spelling skills."));
    // A result of 0 means that the paragraph begins with this sentence; the same words further
    // inside it would give a larger position and fail.
    EXPECT_EQ(welcome.substr(first_break + 2).find("To optimize your learning experience,"), 0U);
    EXPECT_EQ(welcome.substr(second_break + 2).find("As you consistently spell a word correctly,"),
              0U);
    // One curly apostrophe anywhere in the text satisfies this; it does not look at each
    // apostrophe in turn.
    EXPECT_NE(welcome.find("\u2019"), std::string::npos) << "typographic apostrophe";

    // The order is part of the check: the opening at index i is held against the tip at index i. A
    // tip that is moved, added or removed therefore needs the same change here, while the rest of
    // its wording can be edited freely.
    const string_view openings[] = {
        "Pay attention to word pronunciations:",
        "Break it down:",
        "Mind the silent letters:",
        "Create memory aids",
        "Practice regularly:",
        "Contextualize words:",
        "When writing, make it a habit to proofread",
        "It's helpful to read your writing aloud",
        "Learning spelling takes time and practice.",
        "Don't get discouraged by occasional mistakes",
        "Remember, developing strong spelling skills is a gradual process.",
        "Found a bug?",
        "Reading a wide variety of books",
        "When encountering a long or complex word",
        "English spelling can be inconsistent",
    };
    // Has to stop the test when the counts differ, because the loop uses one index for both lists
    // and would otherwise read past the end of a shorter list of tips.
    ASSERT_EQ(strings::SPELLING_TIPS.size(), std::size(openings));
    for (std::size_t i = 0; i < std::size(openings); ++i) {
        const string_view tip = strings::SPELLING_TIPS[i];
        // Messages count from 1, so index 0 is reported as tip 1.
        EXPECT_TRUE(tip.starts_with(openings[i])) << "tip " << i + 1;
        EXPECT_EQ(tip.find('\n'), string_view::npos) << "tip " << i + 1 << " is one paragraph";
        // Together with the matching start, a greater length means that text follows the opening.
        // "Found a bug?" has 12 characters, so a tip made of just that would fail and one of 13
        // would pass.
        EXPECT_GT(tip.size(), openings[i].size())
            << "tip " << i + 1 << " says more than its opening";
    }
    // The quotation marks are part of what is searched for, so the phrase has to appear quoted and
    // in lower case; where in the text it stands does not matter.
    EXPECT_NE(strings::bug.find("\"report a bug button\""), string_view::npos);
}
