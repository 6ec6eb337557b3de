#pragma once

#include <cmath>
#include <functional>

namespace brenmoor {

// Runs the steps of a computation whose failures are reported and skipped:
// a step whose value is not a finite number (an overflow) leaves its target
// as it was, reports once and lets the computation go on.
class GuardedStep {
public:
    explicit GuardedStep(const std::function<void()>& onFailure) : onFailure_(onFailure) {}

    template <typename Compute>
    void operator()(double& target, Compute compute) const {
        const double value = compute();
        if (std::isfinite(value)) {
            target = value;
        } else if (onFailure_) {
            onFailure_();
        }
    }

private:
    const std::function<void()>& onFailure_;
};

}  // namespace brenmoor
