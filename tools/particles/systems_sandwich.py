"""Particle files of the sandwich-making activity (read by make_particles.py).

"sandwichFire" and "sandwichSteam" stand on the stove, shown and hidden by the game as
nodes, so they emit without end.
"""
SYSTEMS = {
    # The stove's flame: short orange-yellow tongues licking up under the pot or the pan.
    "sandwichFire": dict(
        texture="particles/spark.png", maxParticles=50, emissionRate=70, duration=-1,
        life=0.45, lifeVariance=0.15, speed=60, speedVariance=20, angle=90, angleVariance=12,
        sourceVarianceX=46, sourceVarianceY=3, startSize=26, startSizeVariance=8, endSize=6,
        startColor=(1, 0.55, 0.1, 1), startColorVariance=(0, 0.2, 0.1, 0),
        endColor=(1, 0.9, 0.3, 0), blendAdditive=True, positionType="relative"),
    # Steam over the boiling pot: soft white puffs rising, growing and fading.
    "sandwichSteam": dict(
        texture="particles/bubble.png", maxParticles=24, emissionRate=10, duration=-1,
        life=1.8, lifeVariance=0.4, speed=36, speedVariance=10, angle=90, angleVariance=18,
        sourceVarianceX=36, sourceVarianceY=4, startSize=26, startSizeVariance=8, endSize=60,
        startColor=(1, 1, 1, 0.8), endColor=(1, 1, 1, 0), positionType="relative"),
}
