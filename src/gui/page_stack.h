#pragma once

#include <QFrame>
#include <QPointer>
#include <vector>

// The container of every page. All pages lie in its one cell; a page added lies on top, and
// raise brings one to the top. Pages underneath stay alive with their state, but they are
// disabled and hidden, so they take no focus, click or key and a screen reader does not present
// them: only the top page is enabled and shown, and it gets the keyboard focus back where it
// last was. A widget's own disabled or hidden state survives being covered.
class PageStack : public QFrame
{
    Q_OBJECT

public:
    explicit PageStack(QWidget* parent);
    ~PageStack() override;

    // Lays the page (a child of this stack) in the cell, on top.
    void add(QWidget* page);
    // Brings the page to the top; nothing for a null page.
    void raise(QWidget* page);

    // nullptr while there is no page.
    QWidget* top() const;
    bool is_top(const QWidget* page) const;

signals:
    // After another page came to the top, or the top page went away.
    void top_changed(QWidget* page);

private:
    void put_on_top(QWidget* page);
    void forget(const QObject* page);
    void focus_top();
    void log_top() const;

    struct Page
    {
        // Only compared, never followed: it tells which page a destroyed one was.
        const QObject* identity;
        QPointer<QWidget> widget;
        // Where the focus was when the page was covered.
        QPointer<QWidget> focus;
    };
    // Bottom first.
    std::vector<Page> pages;
};
