// A view that moves with a list's content but may lie outside it: above its top or below its end.
#pragma once

#include "platform/ui/ScrollView.h"

class ListAccessory : public ui::View
{
public:
    // The list's one accessory of that kind, if it has one.
    template <class T>
    static T *of(const ui::ScrollView *list)
    {
        for (ui::View *subview : list->subviews())
            if (T *found = dynamic_cast<T *>(subview))
                return found;
        return nullptr;
    }

    // Moves to its place in the content.
    void followContent();

protected:
    // It is then to be added to the list itself, not to the list's content.
    explicit ListAccessory(ui::ScrollView *list);

    ui::ScrollView *list() const { return m_list; }
    virtual double topInContent() const = 0;
    // Widens the room above and below the content; negative amounts give it back.
    void addRoom(double above, double below);

private:
    ui::ScrollView *m_list;
};
