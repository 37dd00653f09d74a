/*
 * Fills a list with n sparks at one centre and thins it out while painting.
 */
#include "actors/ParticleBurst.h"

#include <memory>
#include <vector>

#include "foundation/GameMath.h"

ParticleBurst::ParticleBurst(int32_t x, int32_t y, int32_t goc, int32_t n) : x(x), y(y), goc(goc), n(n) {
    for (int32_t i = 0; i < n; ++i) {
        // The remainder is -7 to 7, so the speed is 3 to 10 and the colour index below stays
        // within 0 to 7.
        const int32_t speed = 3 + GameMath::abs(random.nextInt() % 8);
        const int32_t color = colors[static_cast<size_t>(GameMath::abs(random.nextInt() % 8))];
        particles.add(std::make_shared<FlyingParticle>(x, y, speed, i * goc, color));
    }
}

void ParticleBurst::paint(DrawContext& g) {
    // Walks a copy, because remove changes the list.
    const std::vector<std::shared_ptr<FlyingParticle>> current(particles.begin(), particles.end());
    for (const auto& particle : current) {
        if (!particle) continue;
        if (particle->y < -200) particles.remove(particle);
        particle->paint(g);
    }
}
