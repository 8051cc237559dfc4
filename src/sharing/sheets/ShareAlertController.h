// The prompt after a share to the circle that suggests sharing to WeChat too.
#pragma once

#include "navigation/BaseController.h"

class ShareAlertController : public BaseController
{
public:
    explicit ShareAlertController(const route::ShareAlert &route = {});

    // Told 1 for WeChat friends or 2 for moments; closing tells it nothing.
    void setShareToWechatBlock(Callback<int> block) { m_onShare = std::move(block); }

    void goBack() override;

protected:
    void viewDidLoad() override;

private:
    void choose(int platform);

    Callback<int> m_onShare;
    bool m_chosen = false;
};
