// The owner's editor of a group's notice, of 1 to 2000 characters.
#pragma once

#include "foundation/records/GroupModel.h"
#include "navigation/BaseController.h"
#include "navigation/Routes.h"

class BaseTextView;

// Whether a notice can be published: 1 to 2000 characters.
bool canPublishNotice(const QString &text);

class EditGroupIntroController : public BaseController
{
public:
    static constexpr int limit = 2000;

    explicit EditGroupIntroController(const route::EditGroupNotice &route);

    BaseTextView *introTV() const { return m_intro; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void rightItemAction() override;

private:
    std::shared_ptr<GroupModel> m_model;
    BaseTextView *m_intro = nullptr;
    bool m_sending = false;
};
