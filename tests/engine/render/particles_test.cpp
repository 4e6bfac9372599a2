// Particle bursts: a pure function of kind, age and seed.
#include "engine/render/particles.h"

#include <gtest/gtest.h>

namespace ob {
namespace {

const ParticleKind kKinds[] = {ParticleKind::Hit, ParticleKind::Guard, ParticleKind::Dust,
                               ParticleKind::PowerUp};

// Adds up the alpha of a whole burst, so fading can be judged as one number even if single sprites
// fade at different rates.
float TotalAlpha(const std::vector<ParticleSprite>& sprites) {
    float sum = 0;
    for (const ParticleSprite& s : sprites)
        sum += s.color.a;
    return sum;
}

TEST(ParticleBurst, ALiveBurstExpandsIntoItsSpritesAndFadesOut) {
    for (ParticleKind kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Age 0.05 of a 0.5 lifetime is a tenth of the way through; the 0.48 set below is 96
        // percent, so the burst is still alive and must keep its full sprite count.
        ParticleBurst burst{kind, {1, 1, 0}, {1, 0.8f, 0.3f}, 1, 0.05f, 0.5f, 7};
        std::vector<ParticleSprite> early, late;
        ExpandBurst(burst, early);
        burst.age = 0.48f;
        ExpandBurst(burst, late);
        ASSERT_EQ(static_cast<int>(early.size()), SpritesPerBurst(kind));
        ASSERT_EQ(late.size(), early.size());
        EXPECT_LT(TotalAlpha(late), TotalAlpha(early) * 0.5f);
        for (const ParticleSprite& s : early) {
            EXPECT_GT(s.size, 0);
            EXPECT_LT((s.position - burst.position).Length(), 3 * burst.size);
        }
    }
}

TEST(ParticleBurst, NothingOutsideItsLifetime) {
    struct Case {
        float age, lifetime;
    };
    // An age equal to the lifetime already counts as over. The others are past the end, before the
    // start, and lifetimes of zero and below, for which age over lifetime gives no usable
    // fraction.
    const Case cases[] = {{0.5f, 0.5f}, {0.7f, 0.5f}, {-0.1f, 0.5f}, {0.0f, 0.0f}, {0.1f, -1.0f}};
    for (const Case& c : cases)
        for (ParticleKind kind : kKinds) {
            SCOPED_TRACE(testing::Message() << "age " << c.age << " lifetime " << c.lifetime);
            std::vector<ParticleSprite> out;
            ExpandBurst({kind, {}, {}, 1, c.age, c.lifetime, 1}, out);
            EXPECT_TRUE(out.empty());
        }
}

TEST(ParticleBurst, TheSameBurstDrawsTheSameAndSeedsVaryIt) {
    ParticleBurst burst{ParticleKind::Hit, {0, 1, 0}, {1, 1, 1}, 1, 0.2f, 0.5f, 11};
    std::vector<ParticleSprite> a, b, c;
    ExpandBurst(burst, a);
    ExpandBurst(burst, b);
    // Only the seed changes, so a difference between a and c can come from nothing else.
    burst.seed = 12;
    ExpandBurst(burst, c);
    ASSERT_EQ(a.size(), b.size());
    bool differs = false;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        // One sprite that moved is enough, since two seeds may still place some sprites alike.
        // Reading c by a's indices relies on the count following the kind and not the seed.
        differs = differs || !(a[i].position == c[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST(ParticleBurst, SparksAddLightAndDustCovers) {
    std::vector<ParticleSprite> hit, dust;
    ExpandBurst({ParticleKind::Hit, {}, {}, 1, 0.1f, 0.5f, 1}, hit);
    ExpandBurst({ParticleKind::Dust, {}, {}, 1, 0.1f, 0.5f, 1}, dust);
    for (const ParticleSprite& s : hit)
        EXPECT_TRUE(s.additive);
    for (const ParticleSprite& s : dust)
        EXPECT_FALSE(s.additive);
}

}  // namespace
}  // namespace ob
