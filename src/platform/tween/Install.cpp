#include "platform/tween/Install.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/tween/DOTween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenManager.h"

namespace platform {

void InstallTweens() {
    TypeRegistry::Enum<Ease>({
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    });
    TypeRegistry::Enum<LoopType>({{"Restart", LoopType::Restart},
                                  {"Yoyo", LoopType::Yoyo},
                                  {"Incremental", LoopType::Incremental}});
    using Type = TweenAnimation::AnimationType;
    TypeRegistry::Enum<Type>({{"Move", Type::Move},
                              {"LocalMove", Type::LocalMove},
                              {"Rotate", Type::Rotate},
                              {"LocalRotate", Type::LocalRotate},
                              {"Scale", Type::Scale},
                              {"ShakeScale", Type::ShakeScale}});
    TypeRegistry::Register<TweenAnimation>("TweenAnimation")
        .Field("target", &TweenAnimation::target)
        .Field("animationType", &TweenAnimation::animationType)
        .Field("endValueV3", &TweenAnimation::endValueV3)
        .Field("endValueFloat", &TweenAnimation::endValueFloat)
        .Field("uniformScale", &TweenAnimation::uniformScale)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("easeType", &TweenAnimation::easeType)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("isIndependentUpdate", &TweenAnimation::isIndependentUpdate)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("autoKill", &TweenAnimation::autoKill)
        .Method("DOPlay", &TweenAnimation::DOPlay)
        .Method("DOPause", &TweenAnimation::DOPause)
        .Method("DORestart", &TweenAnimation::DORestart)
        .Method("DORewind", &TweenAnimation::DORewind)
        .Method("DOKill", &TweenAnimation::DOKill)
        .Method("DOComplete", &TweenAnimation::DOComplete)
        .Method("SetLoops", &TweenAnimation::SetLoops);

    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Engine::AddHook(Hook::Tweens,
                    [] { TweenManager::Get().Update(Time::deltaTime, Time::unscaledDeltaTime); });
    Engine::AddResetHook([] { DOTween::Clear(); });
}

}  // namespace platform
