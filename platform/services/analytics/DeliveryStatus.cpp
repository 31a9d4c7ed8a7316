/*
 * Maps each delivery result to a fixed phrase; the views point at string literals, so they stay
 * valid for the whole run.
 */
#include "platform/services/analytics/DeliveryStatus.h"

namespace engine::services {

std::string_view ToString(DeliveryResult result) {
    switch (result) {
        case DeliveryResult::None:
            return "nothing sent yet";
        case DeliveryResult::Delivered:
            return "delivered";
        case DeliveryResult::WillRetry:
            return "failed, will retry";
        case DeliveryResult::Rejected:
            return "rejected, dropped";
        case DeliveryResult::Stopped:
            return "stopped by the service";
        case DeliveryResult::NotConfigured:
            return "not configured";
    }
    // Reached just for a value outside the enumerators. With no default case, compilers can warn
    // when a new enumerator lacks a phrase.
    return "nothing sent yet";
}

}  // namespace engine::services
