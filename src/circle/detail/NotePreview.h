// A note's page held up over the list: pressing a row and holding it, or a right click, shows the
// page in a card with what can be done with the note under it.
#pragma once

#include "circle/detail/NoteDetailController.h"
#include "platform/ui/Popup.h"

#include <QPointer>

namespace ui {
class Button;
}

// A tap on the card opens the page itself, loaded as it is, on the list's stack; an action closes the
// preview and acts; a tap beside them or Esc only closes it.
class NotePreview : public ui::Popup
{
public:
    // `opened` is told when the reader opens the page from the preview.
    static NotePreview *show(const route::NoteDetail &route, const ui::View *list, Callback<> opened);

    NotePreview(const route::NoteDetail &route, const ui::View *list, Callback<> opened);

    NoteDetailController *page() const { return m_page; }
    const route::NoteDetail &route() const { return m_route; }
    // The actions, in the order shown; made anew from the note each time it has come.
    QList<ui::Button *> actionButtons() const { return m_actions; }

    // Opens the page on the list's stack.
    void commit();
    void goBack() override;

protected:
    void willShow() override;

private:
    void layoutActions();

    route::NoteDetail m_route;
    QPointer<NoteDetailController> m_page;
    QPointer<const ui::View> m_list;
    Callback<> m_opened;
    ui::View *m_window;
    ui::View *m_group;
    QList<ui::Button *> m_actions;
};
