#include "presentation/UIShaker.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/ui/Graphic.h"
#include "services/Setting.h"

namespace hexfuse {
namespace {

struct Swing {
    float from, to, seconds;
};

void SetAngle(engine::Transform& transform, float degrees) {
    transform.SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

engine::Routine UIShaker::StartShake() {
    if (preDelay > 0)
        co_await engine::WaitSeconds(preDelay);
    while (true) {
        while (!enableAnimate)
            co_await engine::NextFrame();
        // Out, across over twice the time, back to rest; a pause after each of the first two. The swings
        // step inline: a nested routine would lag a frame behind.
        const Swing swings[] = {{0, -alpha, duration}, {-alpha, alpha, 2 * duration}, {alpha, 0, duration}};
        for (int i = 0; i < 3; ++i) {
            const Swing& swing = swings[i];
            float t = 0;
            while (t < swing.seconds) {
                t += engine().Time().deltaTime;
                const float angle = engine::Lerp(swing.from, swing.to, engine::Clamp01(t / swing.seconds));
                if (Setting::IsCalmMotion()) {
                    // The same beat as a fade: the further the swing would be out, the fainter.
                    SetAngle(transform(), 0);
                    if (auto* image = gameObject().GetComponent<engine::Image>(); image && alpha != 0)
                        image->SetAlpha(1 - CalmFadeDepth * std::fabs(angle / alpha));
                } else {
                    SetAngle(transform(), angle);
                }
                co_await engine::NextFrame();
            }
            if (i < 2)
                co_await engine::WaitSeconds(delayTime);
        }
    }
}

}  // namespace hexfuse
