/*
 * Keeps the pages in one grid cell and treats the last entry of the list as the page on top, with
 * the pages below it disabled. Adding, raising and uncovering a page go through put_on_top, which
 * notes the focus widget of the page being covered so that focus_top can give it back later. A
 * page that is destroyed leaves the list through its destroyed signal, and the page beneath takes
 * over.
 */
#include "core/gui/page_stack.h"

#include "core/gui/guarded.h"

#include <QGridLayout>
#include <QTimer>
#include <algorithm>

PageStack::PageStack(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("page_container");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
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
    // loop; its focus is set after that.
    QTimer::singleShot(0, this, guarded([this] { focus_top(); }));
}

void PageStack::raise(QWidget* page)
{
    put_on_top(page);
}

QWidget* PageStack::top() const
{
    return pages.empty() ? nullptr : pages.back().widget.data();
}

bool PageStack::is_top(const QWidget* page) const
{
    // Without the null test, a null page would count as the top of an empty stack.
    return page && page == top();
}

void PageStack::put_on_top(QWidget* page)
{
    // Has to be read before the list changes, as top() looks at its last entry.
    const bool changed = page != top();
    if (QWidget* covered = top(); covered && changed)
        pages.back().focus = covered->focusWidget();
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [page](const Page& entry) { return entry.identity == page; });
    // Copied before the erase, which invalidates found, so that a page raised again keeps its
    // noted focus. Raising A in the order A, B, C gives B, C, A.
    Page entry = found == pages.end() ? Page {page, page, nullptr} : *found;
    if (found != pages.end())
        pages.erase(found);
    pages.push_back(entry);

    page->raise();
    page->setEnabled(true);
    // Focus moves to the new top first, because Qt takes the focus away from a widget that is
    // disabled.
    focus_top();
    for (const Page& below : pages) {
        if (below.widget && below.widget != page)
            below.widget->setEnabled(false);
    }
    if (changed)
        emit top_changed(page);
}

void PageStack::focus_top()
{
    if (pages.empty() || !pages.back().widget)
        return;
    const Page& entry = pages.back();
    QWidget* target = entry.widget;
    // The noted widget may have been deleted, disabled or hidden since; the page itself then takes
    // the focus.
    if (entry.focus && entry.focus->isEnabled() && entry.focus->isVisibleTo(target))
        target = entry.focus;
    target->setFocus(Qt::OtherFocusReason);
}

void PageStack::forget(const QObject* page)
{
    // The page is already being destroyed here, so it is matched by address and never used as a
    // widget.
    const bool was_top = !pages.empty() && pages.back().identity == page;
    std::erase_if(pages, [page](const Page& entry) { return entry.identity == page; });
    if (!was_top)
        return;
    // The uncovered page already counts as top, so put_on_top emits nothing and the signal below
    // is the only one. With no page left, it carries null.
    if (QWidget* uncovered = top())
        put_on_top(uncovered);
    emit top_changed(top());
}
