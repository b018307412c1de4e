#include "gui/page_stack.h"

#include "gui/elements/grid_placement.h"
#include "gui/guarded.h"

#include <QGridLayout>
#include <QTimer>
#include <algorithm>
#include <spdlog/spdlog.h>

PageStack::PageStack(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("page_container");
    tight_grid(this, {.rows = {0}, .columns = {0}});
}

PageStack::~PageStack()
{
    // The pages die after this object's own part; none may report to it then.
    for (const Page& page : pages) {
        if (page.widget)
            page.widget->disconnect(this);
    }
}

void PageStack::add(QWidget* page)
{
    static_cast<QGridLayout*>(layout())->addWidget(page, 0, 0);
    connect(page, &QObject::destroyed, this,
            guarded([this](const QObject* gone) { forget(gone); }));
    put_on_top(page);
    // A page added while the window shows is shown by the layout on the next turn of the event
    // loop; its focus is set after that. A page is named once it is built, so it is logged then.
    QTimer::singleShot(0, this, guarded([this] {
                           log_top();
                           focus_top();
                       }));
}

void PageStack::raise(QWidget* page)
{
    // A remembered page that is gone (held by a QPointer) has nothing to show.
    if (!page)
        return;
    put_on_top(page);
    log_top();
}

QWidget* PageStack::top() const
{
    return pages.empty() ? nullptr : pages.back().widget.data();
}

bool PageStack::is_top(const QWidget* page) const
{
    return page && page == top();
}

void PageStack::put_on_top(QWidget* page)
{
    const bool changed = page != top();
    if (QWidget* covered = top(); covered && changed)
        pages.back().focus = covered->focusWidget();
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [page](const Page& entry) { return entry.identity == page; });
    const bool added = found == pages.end();
    Page entry = added ? Page {page, page, nullptr} : *found;
    if (!added)
        pages.erase(found);
    pages.push_back(entry);

    page->raise();
    page->setEnabled(true);
    // A page being built is shown by the layout together with its widgets, and its focus is set
    // after that; a page raised again was hidden while it was covered.
    if (!added)
        page->show();
    // Covered pages keep all their state, but a screen reader must not present them as on screen
    // (the top page covers them whole, so hiding them changes nothing one sees), and nothing may
    // reach them.
    for (const Page& below : pages) {
        if (below.widget && below.widget != page) {
            below.widget->setEnabled(false);
            below.widget->hide();
        }
    }
    focus_top();
    if (changed)
        emit top_changed(page);
}

void PageStack::log_top() const
{
    if (const QWidget* page = top())
        spdlog::debug("Page on top: {}", page->objectName().toStdString());
}

void PageStack::focus_top()
{
    if (pages.empty() || !pages.back().widget)
        return;
    const Page& entry = pages.back();
    QWidget* target = entry.widget;
    // Where the focus was when the page was covered; else the widget that asked for it while the
    // page was built (a name field, a list to choose from).
    QWidget* wanted = entry.focus ? entry.focus.data() : target->focusWidget();
    if (wanted && target->isAncestorOf(wanted) && wanted->isEnabled()
        && wanted->isVisibleTo(target))
        target = wanted;
    target->setFocus(Qt::OtherFocusReason);
}

void PageStack::forget(const QObject* page)
{
    const bool was_top = !pages.empty() && pages.back().identity == page;
    std::erase_if(pages, [page](const Page& entry) { return entry.identity == page; });
    if (!was_top)
        return;
    if (QWidget* uncovered = top())
        put_on_top(uncovered);
    emit top_changed(top());
}
