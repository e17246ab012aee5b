"""Particle files of the wake-up activity (read by make_particles.py).

"teethFoam" and "powder" sit on the children's faces, shown only while a tool is rubbed
there, so they emit without end; "itemApplyParticle" is the game's short burst when a
thing is used.
"""
SYSTEMS = {
    # Toothpaste foam: little white bubbles fizzing out of the mouth while brushing.
    "teethFoam": dict(
        texture="particles/bubble.png", maxParticles=30, emissionRate=28, duration=-1,
        life=0.7, lifeVariance=0.2, speed=40, speedVariance=20, angle=90, angleVariance=70,
        gravityY=-40, sourceVarianceX=16, sourceVarianceY=5, startSize=14,
        startSizeVariance=6, endSize=20, startColor=(1, 1, 1, 1),
        startColorVariance=(0, 0.05, 0, 0), endColor=(0.85, 0.95, 1, 0),
        positionType="relative"),
    # Face powder: a soft pink-gold shimmer puffing off the cheek.
    "powder": dict(
        texture="particles/spark.png", maxParticles=30, emissionRate=30, duration=-1,
        life=0.8, lifeVariance=0.2, speed=35, speedVariance=15, angleVariance=180,
        sourceVarianceX=14, sourceVarianceY=10, startSize=20, startSizeVariance=8,
        endSize=4, startColor=(1, 0.8, 0.9, 1), startColorVariance=(0, 0.15, 0.1, 0),
        endColor=(1, 0.95, 0.6, 0), blendAdditive=True, positionType="relative"),
    # A thing is used: a small puff of golden stars.
    "itemApplyParticle": dict(
        texture="particles/star.png", maxParticles=24, emissionRate=200, duration=0.12,
        life=0.6, lifeVariance=0.15, speed=160, speedVariance=50, angleVariance=180,
        startSize=22, startSizeVariance=6, endSize=6, startSpin=0, endSpin=180,
        startColor=(1, 0.9, 0.4, 1), startColorVariance=(0, 0.1, 0.3, 0),
        endColor=(1, 1, 0.8, 0)),
}
