// Coach marks: a dark veil over the whole window with a picture that points at a control below it.
// Each kind shows once for each version of the app; a tap moves on or closes it.
#pragma once

#include "navigation/Routes.h"
#include "platform/ui/ViewController.h"

class GuideController : public ui::ViewController
{
public:
    using Kind = route::CoachMarks::Kind;

    explicit GuideController(const route::CoachMarks &route);

    QString className() const override { return "GuideController"; }

    // The user-defaults key that remembers that the kind has been shown in this version.
    static QString shownKey(Kind kind);

protected:
    void viewDidLoad() override;

private:
    void addPicture(const QString &name, const QRectF &frame);
    void tapHandle();

    Kind m_kind;
    int m_tapIndex = 0;
};
