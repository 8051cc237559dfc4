// A recommended pack kept for listening offline: its cover, title, kind and size, and a ring while it is
// still coming, with a cancel, or a delete once it is kept.
#pragma once

#include "foundation/records/BookBagModel.h"
#include "platform/core/Clock.h"
#include "platform/ui/View.h"

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui
class ProgressLayer;

class SelectedPackCell : public ui::View
{
public:
    enum Type { Downloading = 0, Downloaded = 1 };

    SelectedPackCell();

    // An empty pack keeps the one before.
    void setModel(const BookBagModel &model);
    // After setModel(); stops an earlier poll and replaces an earlier ring.
    void setType(int type);

    // The tag of a pack's kind: its name, or the kind itself.
    static QString kindTag(const QString &timeType);
    // The ring's end in degrees for so many bytes of so many: -90 empty to 270 full; empty while the
    // total is unknown.
    static float ringAngle(qint64 downloaded, qint64 total);

    const BookBagModel &model() const { return m_model; }
    int type() const { return m_type; }
    ProgressLayer *progressLayer() const { return m_progresslayer; }
    ui::Button *cancelBtn() const { return m_cancelBtn; }
    ui::Label *sizeLab() const { return m_sizeLab; }
    bool isPolling() const { return m_timer.isActive(); }

    void cancelDownload();
    void deleteDownload();

protected:
    void layoutSubviews() override;

private:
    void poll();

    BookBagModel m_model;
    int m_type = -1;
    ui::ImageView *m_coverView;
    ui::Label *m_titleLab;
    ui::Label *m_authorLab;
    ui::Label *m_tipLab;
    ui::Label *m_sizeLab;
    ui::Button *m_cancelBtn;
    ProgressLayer *m_progresslayer = nullptr;
    Timer m_timer;
    QStringList m_bagIdArr;
    int m_sizeRun = 0;
};
