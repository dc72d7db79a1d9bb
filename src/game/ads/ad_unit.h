#pragma once

#include <string>

#include "engine/reflect/record.h"

namespace game {

// The eleven identifiers of one identifier set (live or test), filled in the scene editor.
struct ADUnit {
    std::string VunoID;  // the video-ad network's game identifier
    std::string Vuno_IAD_ID;
    std::string Vuno_RAD_ID;
    std::string AppId;  // read by the first network's own set-up, not by the game
    std::string LeftSmallBanner;
    std::string RightSmallBanner;
    std::string MediumBannerId;
    std::string IntAdId;
    std::string MenuIntAdId;
    std::string RewIntAdId;
    std::string RewAdId;
};

inline void describe(engine::Record<ADUnit>& r) {
    r.field("VunoID", &ADUnit::VunoID)
        .field("Vuno_IAD_ID", &ADUnit::Vuno_IAD_ID)
        .field("Vuno_RAD_ID", &ADUnit::Vuno_RAD_ID)
        .field("AppId", &ADUnit::AppId)
        .field("LeftSmallBanner", &ADUnit::LeftSmallBanner)
        .field("RightSmallBanner", &ADUnit::RightSmallBanner)
        .field("MediumBannerId", &ADUnit::MediumBannerId)
        .field("IntAdId", &ADUnit::IntAdId)
        .field("MenuIntAdId", &ADUnit::MenuIntAdId)
        .field("RewIntAdId", &ADUnit::RewIntAdId)
        .field("RewAdId", &ADUnit::RewAdId);
}

}  // namespace game
