/*
 * Pins how a version is read out of a page's HTML and when it counts as an update. The text is
 * returned as it stands, blanks included, and the update check looks only for a difference, so a
 * stray blank on the page is enough to report an update.
 */
#include "core/product_page.h"

#include <gtest/gtest.h>

using product_page::published_version;

TEST(ProductPage, FindsTheVersionInTheSiteFooter)
{
    // The label is cut out wherever it occurs and nothing else is touched: " Version: Version:
    // 2.0\n" becomes " 2.0\n". A paragraph counts only when its text is one run, so a lone span
    // passes while a label followed by a bold number gives no version.
    const struct
    {
        const char* what;
        // A std::string because one row begins with a zero byte, where a C string would end.
        std::string html;
        std::optional<std::string> version;
    } table[] = {
        {"plain", R"(<footer class="SITE_FOOTER_WRAPPER"><p>Version: 1.0</p></footer>)", "1.0"},
        {"trailing blank kept",
         R"(<footer class="SITE_FOOTER_WRAPPER"><p>Version: 1.0 </p></footer>)", "1.0 "},
        {"nothing trimmed, every label removed",
         "<footer class='SITE_FOOTER_WRAPPER'><p> Version: Version: 2.0\n</p></footer>", " 2.0\n"},
        {"class is one token among others",
         R"(<footer class="dark  SITE_FOOTER_WRAPPER wide"><p>Version: 1.2</p></footer>)", "1.2"},
        {"first matching footer and paragraph",
         R"(<footer><p>Version: 7</p></footer>
            <footer class="SITE_FOOTER_WRAPPER"><p>Copyright</p><div><p>Version: 1.3</p></div>
              <p>Version: 9</p></footer>
            <footer class="SITE_FOOTER_WRAPPER"><p>Version: 8</p></footer>)",
         "1.3"},
        {"a lone child element's text counts",
         R"(<footer class="SITE_FOOTER_WRAPPER"><p><span>Version: 1.4</span></p></footer>)", "1.4"},
        {"escaped markup is text",
         R"(<footer class="SITE_FOOTER_WRAPPER"><p>Version: &lt;b&gt;2.0&lt;/b&gt;</p></footer>)",
         "<b>2.0</b>"},
        {"unclosed tags", "<footer class=SITE_FOOTER_WRAPPER><p>Version: 1.1", "1.1"},
        {"markup splits the text into several runs",
         R"(<footer class="SITE_FOOTER_WRAPPER"><p>Version: <b>2.0</b></p></footer>)",
         std::nullopt},
        {"class name only similar",
         R"(<footer class="SITE_FOOTER_WRAPPER_2"><p>Version: 1.0</p></footer>)", std::nullopt},
        {"paragraph outside the footer",
         R"(<footer class="SITE_FOOTER_WRAPPER"></footer><p>Version: 1.0</p>)", std::nullopt},
        {"no footer", "<html><body><p>Version: 1.0</p></body></html>", std::nullopt},
        {"not html at all", std::string("\0\xff<<</footer", 13), std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& row : table)
        EXPECT_EQ(published_version(row.html), row.version) << row.what;
}

TEST(ProductPage, AnyDifferenceIsAnUpdate)
{
    EXPECT_FALSE(product_page::is_update("1.0"));
    // Versions are not ordered: a lower one is an update too, and so is an empty text.
    EXPECT_TRUE(product_page::is_update("0.9"));
    EXPECT_TRUE(product_page::is_update("1.0 "));
    EXPECT_TRUE(product_page::is_update(""));
}
