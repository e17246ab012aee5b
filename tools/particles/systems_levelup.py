"""Particle files of the level-up reward card (read by make_particles.py).

The card restarts "heart0" and "heart1" a moment apart, so each is a short burst that
plays whole after every restart; "star" is kept ready, stopped, around the toy.
"""
PINK = (1, 0.45, 0.7, 1)
RED = (1, 0.3, 0.4, 1)

SYSTEMS = {
    # Hearts bursting up from a card's corner and tumbling down under gravity.
    "levelUpHeart0": dict(
        texture="particles/heart.png", maxParticles=30, emissionRate=150, duration=0.2,
        life=1.6, lifeVariance=0.3, speed=300, speedVariance=90, angle=110, angleVariance=30,
        gravityY=-420, sourceVarianceX=20, sourceVarianceY=10, startSize=34,
        startSizeVariance=10, endSize=18, startSpin=-30, endSpin=30, startColor=PINK,
        startColorVariance=(0, 0.2, 0.2, 0), endColor=(1, 0.6, 0.8, 0)),
    "levelUpHeart1": dict(
        texture="particles/heart.png", maxParticles=30, emissionRate=150, duration=0.2,
        life=1.6, lifeVariance=0.3, speed=300, speedVariance=90, angle=70, angleVariance=30,
        gravityY=-420, sourceVarianceX=20, sourceVarianceY=10, startSize=34,
        startSizeVariance=10, endSize=18, startSpin=30, endSpin=-30, startColor=RED,
        startColorVariance=(0, 0.25, 0.25, 0), endColor=(1, 0.7, 0.8, 0)),
    # Gold twinkles circling the toy, endless.
    "levelUpStar": dict(
        texture="particles/star.png", maxParticles=24, emissionRate=14, duration=-1,
        life=1.2, lifeVariance=0.3, speed=30, speedVariance=15, angleVariance=180,
        sourceVarianceX=90, sourceVarianceY=90, startSize=24, startSizeVariance=8, endSize=6,
        startSpin=0, endSpin=180, startColor=(1, 0.85, 0.25, 1),
        startColorVariance=(0, 0.1, 0.3, 0), endColor=(1, 1, 0.7, 0), blendAdditive=True),
}
