// The page "发布成功" after a public note with a title was published, also opened from a note to
// contribute it: shares the note to four targets and sends it for review to the featured selection.
#pragma once

#include "navigation/BaseController.h"
#include "navigation/Routes.h"

#include <memory>

namespace ui {
class Button;
class ScrollView;
} // namespace ui

class CrossLineLabel;

class PublishSuccessController : public BaseController
{
public:
    explicit PublishSuccessController(const route::PublishSuccess &route = {});

    const std::shared_ptr<QuestionModel> &model() const { return m_model; }
    bool isFirstPub() const { return m_isFirstPub; }
    // Whether the rules box is ticked; the box's selected state means that it is not.
    bool isRuleTicked() const;
    const QList<ui::Button *> &buttons() const { return m_buttons; }
    ui::Button *ruleBtn() const { return m_ruleBtn; }
    CrossLineLabel *jumpLab() const { return m_jumpLab; }
    ui::Button *contributeBtn() const { return m_contributeBtn; }

    void shareHandle(int tag);
    void ruleHandler();
    void tapHandler();
    void contributeHandle();

    // Its "关闭" stays, pushed or not.
    bool hasOwnBackItem() const override { return true; }

protected:
    void viewDidLoad() override;
    void leftItemAction() override;

private:
    void setupViews();
    void paintContribute(bool active);

    std::shared_ptr<QuestionModel> m_model;
    QImage m_avatarImage;
    QString m_avatarStr;
    bool m_isFirstPub = false;

    ui::ScrollView *m_scroll = nullptr;
    QList<ui::Button *> m_buttons;
    ui::Button *m_ruleBtn = nullptr;
    CrossLineLabel *m_jumpLab = nullptr;
    ui::Button *m_contributeBtn = nullptr;
};
